// Unit test of the Oskren ribbons' library function where no Python function reaches it: its
// check order (the Python function validates lengths first and cannot send a NaN multiplier),
// empty series, and periods of the full unsigned 32-bit range.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/volatility/oskren_ribbons.h"

namespace {

using unit::check;
using namespace indicators_core::volatility::oskren_ribbons;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
using Vec = std::vector<double>;

// Reports a failure when the call succeeded, and otherwise compares the error's message text with
// want; returning the failed check keeps a successful result from reaching error().
void check_error(const indicators_core::error::Result<OskrenRibbonsResult>& got, const char* want,
                 const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// The pointers point into r, so r must outlive the returned vector; listing all nine series lets
// each check below loop over them alike.
std::vector<const Vec*> series_of(const OskrenRibbonsResult& r) {
    return {&r.midline, &r.s1, &r.r1, &r.s2, &r.r2, &r.s3, &r.r3, &r.mid_upper, &r.mid_lower};
}

using Period = std::optional<std::uint32_t>;
using Mult = std::optional<double>;

// Multipliers left out stay empty optionals, so the library picks their values.
OskrenRibbonsConfig settings(Period period, Period atr_period, Mult k1 = {}, Mult k2 = {}, Mult k3 = {}) {
    return OskrenRibbonsConfig{.period = period, .atrPeriod = atr_period, .s1Mult = k1, .s2Mult = k2, .s3Mult = k3};
}

// Both periods are fixed at 2, so only the multipliers can fail the checks that use this.
OskrenRibbonsConfig multipliers(double k1, double k2, double k3) { return settings(2, 2, k1, k2, k3); }

}  // namespace

int main() {
    const Vec three{3.0, 4.0, 5.0}, two{1.0, 2.0}, with_nan{3.0, NaN, 5.0}, with_inf{3.0, 4.0, -Inf};
    const char* finite = "OskrenRibbons multipliers must be finite";
    const char* positive = "OskrenRibbons multipliers must be > 0";
    const char* non_finite = "Input contains a non-finite value (NaN or Infinity)";
    const char* zero = "Period must be greater than 0, got 0";
    // Both periods are 0 and the first multiplier is NaN, so each call using it shows which check
    // fires first: series, periods or multipliers.
    const OskrenRibbonsConfig zero_period = settings(0, 0, NaN);

    // Lengths, then finiteness of the series, then periods, then the multipliers.
    check_error(oskren_ribbons(three, two, with_nan, zero_period),
                "Arrays must have equal length: Array at index 1 has length 2, expected 3", "lows length first");
    check_error(oskren_ribbons(three, three, two),
                "Arrays must have equal length: Array at index 2 has length 2, expected 3", "closes length");
    // Even with bad periods and a NaN multiplier in the config, the infinite high is what gets
    // reported.
    check_error(oskren_ribbons(with_inf, three, three, zero_period), non_finite, "series before periods (highs)");
    check_error(oskren_ribbons(three, three, with_nan, zero_period), non_finite, "series before periods (closes)");
    check_error(oskren_ribbons(three, three, three, zero_period), zero, "zero period before the multipliers");
    // The period is absent and the ATR period is 0, with a third multiplier of -Inf; the zero
    // period is still reported ahead of the multiplier.
    check_error(oskren_ribbons(three, three, three, settings({}, 0, {}, {}, -Inf)), zero, "zero ATR period");
    // -1.0 is negative and Inf is not finite; getting the finiteness message shows that every
    // multiplier is checked for finiteness before any sign check.
    check_error(oskren_ribbons(three, three, three, multipliers(-1.0, 2.0, Inf)), finite,
                "finiteness of every multiplier before their signs");
    check_error(oskren_ribbons(three, three, three, multipliers(1.0, NaN, 3.0)), finite, "NaN multiplier");
    check_error(oskren_ribbons(three, three, three, multipliers(1.0, 2.0, 0.0)), positive, "zero multiplier");
    // -0.0 compares equal to 0.0, so it fails the "> 0" check like a plain zero.
    check_error(oskren_ribbons(three, three, three, multipliers(1.0, -0.0, 3.0)), positive, "negative zero multiplier");

    // Empty series: nine empty series.
    const Vec empty;
    const auto of_empty = oskren_ribbons(empty, empty, empty);
    check(of_empty.has_value(), "empty series succeed");
    // The guard keeps a failed result from being dereferenced; the check above has already
    // recorded that failure.
    if (of_empty)
        for (const Vec* s : series_of(*of_empty)) check(s->empty(), "empty series give empty results");

    // The largest periods on a short series: NaN throughout, the ATR defined (a running mean).
    const std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
    const auto wide = oskren_ribbons(three, three, three, settings(huge, huge));
    check(wide.has_value(), "huge periods succeed");
    if (wide)
        for (const Vec* s : series_of(*wide)) {
            // A wrong length counts as a failure too, since exactly three values are required.
            bool all_nan = s->size() == 3;
            for (double x : *s) all_nan = all_nan && std::isnan(x);
            check(all_nan, "huge midline period gives NaN everywhere");
        }
    // Highs sit 1 above lows and each previous close equals the current low, so every true range
    // is 1 and so is their running mean; the expected r1 lies 1.5 above each close.
    const auto one_bar = oskren_ribbons(three, Vec{2.0, 3.0, 4.0}, three, settings(1, huge));
    check(one_bar && one_bar->r1 == Vec{4.5, 5.5, 6.5},
          "huge ATR period: bands from the running mean of the true range");
    return unit::finish();
}
