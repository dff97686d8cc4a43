// Unit test of the momentum library functions where no Python function reaches them: series
// of unequal length, empty series, the stochastic oscillator's zero periods, Williams %R's
// check order, and periods of the full unsigned 32-bit range.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/momentum/momentum_index.h"
#include "indicators/momentum/rate_of_change.h"
#include "indicators/momentum/stochastic.h"
#include "indicators/momentum/ultimate_oscillator.h"
#include "indicators/momentum/williams_r.h"

namespace {

using unit::check;
using Vec = std::vector<double>;
namespace stoch = indicators_core::momentum::stochastic_oscillator;
namespace wr = indicators_core::momentum::williams_r;
namespace uo = indicators_core::momentum::ultimate_oscillator;
namespace roc = indicators_core::momentum::price_rate_of_change;
namespace mom = indicators_core::momentum::momentum_index;
// The largest uint32 value, used as a period far beyond any series here.
constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();

// Returns false on any length other than n, so it also checks the output length.
bool all_nan(const Vec& v, std::size_t n) {
    if (v.size() != n) return false;
    for (double x : v)
        if (!std::isnan(x)) return false;
    return true;
}

// Element-by-element equality in which NaN matches NaN, and series of different lengths never
// match.
bool same(const Vec& a, const Vec& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

// Passes only when the result holds an error with the wanted message; returning early keeps
// error() from being read on a value.
void check_error(const indicators_core::error::SeriesResult& got, const char* want, const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

}  // namespace

int main() {
    const Vec empty, three{3.0, 4.0, 5.0}, two{1.0, 2.0};
    // Forty bars in which the closes swing between 95 and 105 along a sine, the highs are 1 to 3
    // above them and the lows 1 or 2 below, so every bar has high > close > low and a nonzero
    // range.
    Vec h(40), l(40), c(40);
    for (std::size_t i = 0; i < 40; ++i) {
        c[i] = 100.0 + std::sin(static_cast<double>(i)) * 5.0;
        h[i] = c[i] + 1.0 + static_cast<double>(i % 3);
        l[i] = c[i] - 1.0 - static_cast<double>(i % 2);
    }

    // Stochastic: unequal lengths give two empty series; zero periods are the defaults.
    for (const auto& r :
         {stoch::stochastic_oscillator(three, two, three), stoch::stochastic_oscillator(three, three, two),
          stoch::stochastic_oscillator(empty, empty, empty)})
        check(r.k.empty() && r.d.empty(), "stochastic: unequal lengths or empty series give empty series");
    const auto defaults = stoch::stochastic_oscillator(h, l, c);
    const auto zeros = stoch::stochastic_oscillator(h, l, c, stoch::StochConfig{.k_period = 0, .d_period = 0});
    // Periods of 0 must give exactly the default output, which the check names as 14 and 3.
    check(same(defaults.k, zeros.k) && same(defaults.d, zeros.d), "stochastic: periods 0 mean 14 and 3");
    // %K first has a value at index 13, once 14 bars are filled, and %D needs three %K values, so
    // it starts at 13 + 2 = 15.
    check(std::isnan(defaults.d[14]) && !std::isnan(defaults.d[15]) && !std::isnan(defaults.k[13]) &&
              std::isnan(defaults.k[12]),
          "stochastic: default warm-up");
    // Periods larger than the series give NaN at all 40 bars, not an error.
    const auto wide = stoch::stochastic_oscillator(h, l, c, stoch::StochConfig{.k_period = kMax, .d_period = kMax});
    check(all_nan(wide.k, 40) && all_nan(wide.d, 40), "stochastic: largest periods");

    // Williams %R: period 0 first, then lows against highs, then closes.
    check_error(wr::williams_r(three, two, empty, 0), "Period must be greater than 0, got 0",
                "williams: period 0 first");
    // The closes are empty too, but the lows are reported first, at index 1.
    check_error(wr::williams_r(three, two, empty),
                "Arrays must have equal length: Array at index 1 has length 2, expected 3", "williams: lows");
    // With matching lows, the closes are reported at index 2.
    check_error(wr::williams_r(three, three, two, 5),
                "Arrays must have equal length: Array at index 2 has length 2, expected 3", "williams: closes");
    // Empty series give an empty value even with the largest period.
    const auto wr_empty = wr::williams_r(empty, empty, empty, kMax);
    check(wr_empty.has_value() && wr_empty->empty(), "williams: empty series");
    const auto wr_wide = wr::williams_r(h, l, c, kMax), wr_all = wr::williams_r(h, l, c, 40);
    // A period beyond the series must give the same values as a period of exactly 40, the whole
    // series.
    check(wr_wide && wr_all && same(*wr_wide, *wr_all), "williams: a period beyond the series is the whole series");

    // Ultimate oscillator: unequal lengths and empty series give the empty series.
    check(uo::ultimate_oscillator(three, two, three).empty() && uo::ultimate_oscillator(three, three, two).empty() &&
              uo::ultimate_oscillator(empty, empty, empty).empty(),
          "uo: unequal lengths or empty series give the empty series");
    // The unset periods keep their defaults; a window of 0, the largest window and a window of 41
    // on 40 bars each give 40 NaN values.
    for (auto cfg : {uo::UltimateOscillatorConfig{.period1 = 0}, uo::UltimateOscillatorConfig{.period3 = kMax},
                     uo::UltimateOscillatorConfig{.period1 = 41}})
        check(all_nan(uo::ultimate_oscillator(h, l, c, cfg), 40), "uo: a window of 0 or beyond the series");
    const Vec out = uo::ultimate_oscillator(h, l, c);
    // With the default periods the first value appears at index 27, the 28th bar.
    check(std::isnan(out[26]) && !std::isnan(out[27]), "uo: default warm-up");

    // Rate of change and momentum index on empty series and with the largest periods.
    const auto roc_empty = roc::price_rate_of_change(empty, kMax);
    check(roc_empty.has_value() && roc_empty->empty(), "roc: empty series");
    // Period 0 is an error even on an empty series.
    check_error(roc::price_rate_of_change(empty, 0), "Period must be greater than 0, got 0", "roc: period 0");
    const auto roc_wide = roc::price_rate_of_change(three, kMax);
    // A period beyond the series gives 0.0, not NaN, at every bar.
    check(roc_wide && same(*roc_wide, Vec{0.0, 0.0, 0.0}), "roc: a period beyond the series gives zeros");
    // The momentum index instead gives NaN for both a period beyond the series and a period of 0.
    check(mom::momentum_index(empty).empty() && all_nan(mom::momentum_index(three, kMax), 3) &&
              all_nan(mom::momentum_index(three, 0), 3),
          "momentum: empty series, period beyond the series, period 0");
    return unit::finish();
}
