// Unit test of the band indicators' library functions where no Python function reaches them:
// the check order and texts for series of unequal or zero length (the Python functions
// validate first), the width over the bands exactly as bb returns them (NaN warm-up and all),
// and the exact zero-sum test behind the middle line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/internal/exact_sum.h"
#include "indicators/volatility/acceleration_bands.h"
#include "indicators/volatility/bollinger_bands.h"
#include "indicators/volatility/chandelier_exit.h"
#include "indicators/volatility/donchian_channel.h"
#include "indicators/volatility/keltner_channel.h"
#include "indicators/volatility/ttm_squeeze.h"

namespace {

using unit::check;
namespace vol = indicators_core::volatility;
// A quiet NaN and an infinity, used both as bad inputs and as terms that must keep a sum from
// counting as zero.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
using Vec = std::vector<double>;

// An unexpected success fails with "<what>: no error" and stops there, since there is no message
// to compare.
template <class T>
void check_error(const indicators_core::error::Result<T>& got, const std::string& want, const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// Takes the vector by value so that brace lists can be passed straight in, then hands pointer and
// count to sums_to_zero.
bool zero_sum(Vec v) { return indicators_core::internal::exact_sum::sums_to_zero(v.data(), v.size()); }

}  // namespace

int main() {
    // three and two differ in length, none is empty, and with_nan is used to show that the period
    // is checked before finiteness.
    const Vec three{3.0, 4.0, 5.0}, two{1.0, 2.0}, none{}, with_nan{3.0, NaN, 5.0};
    // The index in each message is the array's place among highs (0), lows (1) and closes (2),
    // measured against the highs' length of 3.
    const std::string lows_short = "Arrays must have equal length: Array at index 1 has length 2, expected 3";
    const std::string closes_short = "Arrays must have equal length: Array at index 2 has length 2, expected 3";
    const std::string empty = "Highs, lows, and closings arrays cannot be empty";
    const std::string zero = "Period must be greater than 0, got 0";

    // Lengths first (lows, then closes), then emptiness where refused, then the period.
    check_error(vol::acceleration_bands::ab(three, two, three, 0), lows_short, "ab lows");
    check_error(vol::acceleration_bands::ab(three, three, two, 0), closes_short, "ab closes");
    check_error(vol::acceleration_bands::ab(none, none, none, 0), empty, "ab empty before period");
    // Even with a NaN fifth argument, the zero period is what gets reported.
    check_error(vol::acceleration_bands::ab(three, three, three, 0, NaN), zero, "ab period");
    check_error(vol::keltner_channel::kc(three, two, three, 0), lows_short, "kc lows");
    check_error(vol::keltner_channel::kc(three, three, two), closes_short, "kc closes");
    // kc has no emptiness check: with period 0 it reports the period, and with its default period
    // (next lines) it returns three empty lines.
    check_error(vol::keltner_channel::kc(none, none, none, 0), zero, "kc has no emptiness check");
    auto kc_empty = vol::keltner_channel::kc(none, none, none);
    check(kc_empty && kc_empty->upper.empty() && kc_empty->middle.empty() && kc_empty->lower.empty(),
          "kc of empty series: three empty lines");
    check_error(vol::chandelier_exit::ce(three, two, three, 0), lows_short, "ce lows");
    check_error(vol::chandelier_exit::ce(three, three, two, 0), closes_short, "ce closes");
    check_error(vol::chandelier_exit::ce(none, none, none, 0), empty, "ce empty before period");
    check_error(vol::chandelier_exit::ce(three, three, three, 0), zero, "ce period");
    check_error(vol::donchian_channel::dc(none, 0), "Closings array cannot be empty", "dc empty before period");
    // A NaN inside the series and period 0 give the period error, so the period is checked before
    // finiteness.
    check_error(vol::donchian_channel::dc(with_nan, 0), zero, "dc period before finiteness");
    check_error(vol::ttm_squeeze::ttm_squeeze(three, three, two, 0, NaN, 0), closes_short, "ttm lengths first");
    // Equal lengths, and the zero last argument is what gets refused.
    check_error(vol::ttm_squeeze::ttm_squeeze(three, three, three, 5, NaN, 0), zero, "ttm Keltner period");

    // The record form: moving averages of two bars.
    auto ab = vol::acceleration_bands::ab(three, Vec{1.0, 2.0, 3.0}, three, 2, 1.0);
    check(ab && std::isnan(ab->middle[0]) && ab->middle[1] == 3.5 && ab->middle[2] == 4.5, "ab middle");

    // The width over bb's own output: the warm-up NaN is skipped, so the average has numbers.
    Vec closes;
    // 40 smooth finite closes, 100 + 3·sin(0.7i).
    for (int i = 0; i < 40; ++i) closes.push_back(100.0 + std::sin(i * 0.7) * 3.0);
    // A nullopt stdDev leaves the multiplier to bb's own default.
    auto bands = vol::bollinger_bands::bb(closes, vol::bollinger_bands::BBConfig{.period = 5, .stdDev = std::nullopt});
    check(bands.has_value(), "bb runs");
    auto width = vol::bollinger_bands_width::bbw(*bands, 10);
    check(width.has_value(), "bbw runs on bb's output");
    if (width) {
        bool warm = true, numbers = true;
        for (std::size_t i = 0; i < 40; ++i) {
            const bool defined = !std::isnan(width->width_ema[i]);
            // Bands first exist at bar 4 (a period of 5 needs bars 0 to 4), and a 10-bar average
            // of the widths first fills at 4+9=13; every earlier bar must be NaN and every later
            // bar a number.
            if (i < 4 + 9) warm = warm && !defined;
            else numbers = numbers && defined;
        }
        check(warm && numbers, "width average from bar 13 on (bands from bar 4, ten widths)");
    }
    // An empty first array is refused as empty before the lengths are compared.
    vol::bollinger_bands::BBResult uneven{Vec{}, Vec{1.0}, Vec{1.0}};
    check_error(vol::bollinger_bands_width::bbw(uneven, 0), "Bollinger bands result cannot be empty", "bbw empty");
    // Non-empty arrays of unequal length give the length message.
    uneven = {Vec{1.0, 2.0}, Vec{1.0, 2.0}, Vec{1.0}};
    check_error(vol::bollinger_bands_width::bbw(uneven, 0), "Bollinger bands arrays must have the same length",
                "bbw lengths");
    // A well-formed result with period 0 reaches the period check.
    uneven = {Vec{1.0}, Vec{1.0}, Vec{1.0}};
    check_error(vol::bollinger_bands_width::bbw(uneven, 0), zero, "bbw period");

    // Exact zero sums.
    check(zero_sum({}), "empty sum is zero");
    // In left-to-right doubles, 1e16+1 rounds back to 1e16, the sum then drops to 0 and ends at
    // -1; the exact sum is 0.
    check(zero_sum({1e16, 1.0, -1e16, -1.0}), "cancels exactly though rounding in order says -1");
    // 0x1p-1074 is the smallest positive subnormal double; it must cancel exactly rather than be
    // flushed.
    check(zero_sum({0x1p-1074, 1.0, -1.0, -0x1p-1074}), "subnormals cancel");
    check(zero_sum({0.0, -0.0}), "signed zeros");
    check(!zero_sum({0.1, 0.2, -0.3}), "0.1 + 0.2 - 0.3 is 2^-55 in doubles");
    // The exact sum is 1, even though 1e16+1 rounds back to 1e16 in doubles.
    check(!zero_sum({1e16, 1.0, -1e16}), "a unit lost in rounding is not zero");
    check(!zero_sum({1.0, NaN, -1.0}), "NaN");
    check(!zero_sum({Inf, -Inf}), "infinities");
    // A fixed seed of 7 makes every run draw the same values.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mag(-300.0, 300.0);
    for (int trial = 0; trial < 50; ++trial) {
        Vec v;
        for (int k = 0; k < 20; ++k) {
            // x = ldexp(m/300, e) with m/300 in [-1, 1) and e the truncated second draw in (-300,
            // 300), so magnitudes range widely; each x is paired with -x.
            const double x = std::ldexp(mag(rng) / 300.0, static_cast<int>(mag(rng)));
            v.push_back(x);
            v.push_back(-x);
        }
        // Shuffling separates each pair, so the result cannot depend on summation order.
        std::shuffle(v.begin(), v.end(), rng);
        check(zero_sum(v), "shuffled pairs cancel (trial " + std::to_string(trial) + ")");
        // Adding 2^-1000 makes the exact sum 2^-1000, far below the larger terms, so a rounding
        // sum could lose it while an exact test must not.
        v.push_back(std::ldexp(1.0, -1000));
        check(!zero_sum(v), "one tiny value more does not (trial " + std::to_string(trial) + ")");
    }
    return unit::finish();
}
