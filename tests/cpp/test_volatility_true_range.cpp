// Unit test of the true-range and ATR library functions where no Python function reaches them:
// the length checks (the Python functions validate lengths first), their order before the
// other checks, and empty series.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/volatility/average_true_range.h"
#include "indicators/volatility/true_range.h"

namespace {

using unit::check;
namespace vol = indicators_core::volatility;
using Vec = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One template serves both tr's plain series result and atr's record result.
template <class T>
void check_error(const indicators_core::error::Result<T>& got, const char* want, const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// Values count as equal under ==, so 0.0 and -0.0 match, and a NaN matches a NaN in the same
// place, which == alone would reject.
bool same_bits(const Vec& a, const Vec& b) {
    // Sizes are compared first so the loop below stays in bounds for both vectors.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

}  // namespace

int main() {
    const Vec five{1, 2, 3, 4, 5}, three{1, 2, 3}, with_nan{1, NaN, 3, 4, 5}, empty;
    const vol::average_true_range::ATRConfig zero{.period = 0};
    // The index counts highs as 0, lows as 1 and closes as 2, and the expected length is taken
    // from the highs.
    const char* lows_short = "Arrays must have equal length: Array at index 1 has length 3, expected 5";
    const char* closes_short = "Arrays must have equal length: Array at index 2 has length 3, expected 5";

    // Lengths first (lows before closes), then the library's own check.
    check_error(vol::true_range::tr(five, three, three), lows_short, "tr: lows length first");
    check_error(vol::true_range::tr(five, five, three), closes_short, "tr: closes length");
    // The highs hold a NaN, yet the length message comes back, so lengths are checked before
    // finiteness.
    check_error(vol::true_range::tr(with_nan, three, five), lows_short, "tr: length before finiteness");
    check_error(vol::true_range::tr(five, five, with_nan), "Input contains a non-finite value (NaN or Infinity)",
                "tr: non-finite close");
    check_error(vol::average_true_range::atr(five, three, five, zero), lows_short, "atr: length before period");
    check_error(vol::average_true_range::atr(five, five, three, zero), closes_short, "atr: closes length");
    check_error(vol::average_true_range::atr(five, five, five, zero), "Period must be greater than 0, got 0",
                "atr: zero period");
    // Empty series give no shortcut past the period check: period 0 still fails here, while the
    // default period on empty series succeeds below.
    check_error(vol::average_true_range::atr(empty, empty, empty, zero), "Period must be greater than 0, got 0",
                "atr: zero period on empty series");

    // Empty series: empty results.
    const auto tr_empty = vol::true_range::tr(empty, empty, empty);
    check(tr_empty.has_value() && tr_empty->empty(), "tr of empty series");
    const auto atr_empty = vol::average_true_range::atr(empty, empty, empty);
    check(atr_empty.has_value() && atr_empty->tr_line.empty() && atr_empty->atr_line.empty(), "atr of empty series");

    // Both are the primitives' results, over more bars than one block of the fused loop.
    Vec h(1500), l(1500), c(1500);
    // Closes follow a sine around 100 with amplitude 5. At i = 5 the high is c + 1.25 and the low
    // equals the high; at i = 6 the low is c + 1.0, above the close. These cases exercise every
    // branch of the true range.
    for (std::size_t i = 0; i < h.size(); ++i) {
        c[i] = 100.0 + std::sin(0.37 * static_cast<double>(i)) * 5.0;
        h[i] = c[i] + 0.25 * static_cast<double>(i % 7);
        l[i] = h[i] - 0.5 * static_cast<double>(i % 5);
    }
    // This is the reference the library results must match, value for value, NaN positions
    // included.
    const Vec expected_tr = indicators_core::internal::true_range::tr_internal(h, l, c);
    const auto tr = vol::true_range::tr(h, l, c);
    check(tr.has_value() && same_bits(*tr, expected_tr), "tr equals tr_internal");
    // Periods 511 to 513 straddle 512, 1500 equals the series length, and 4294967295 (the largest
    // uint32) is far longer than the series.
    for (std::uint32_t p : {1u, 14u, 511u, 512u, 513u, 1500u, 4294967295u}) {
        const auto atr = vol::average_true_range::atr(h, l, c, vol::average_true_range::ATRConfig{.period = p});
        // The record's tr_line must also equal the reference, not just the smoothed line.
        check(atr.has_value() && same_bits(atr->tr_line, expected_tr) &&
                  same_bits(atr->atr_line, indicators_core::trend::rma::rma_internal(expected_tr, p)),
              "atr equals rma_internal of tr_internal, period " + std::to_string(p));
    }
    // Defaults: no record, and a record without a period.
    const auto by_default = vol::average_true_range::atr(h, l, c);
    const auto no_period = vol::average_true_range::atr(h, l, c, vol::average_true_range::ATRConfig{});
    const Vec expected_atr = indicators_core::trend::rma::rma_internal(expected_tr, 14);
    check(by_default.has_value() && same_bits(by_default->atr_line, expected_atr), "atr default period 14");
    check(no_period.has_value() && same_bits(no_period->atr_line, expected_atr), "atr absent period 14");
    return unit::finish();
}
