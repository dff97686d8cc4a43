// Unit test of the momentum library functions where no Python function reaches them: empty
// series, the volume oscillator's periods of 0 (the Python functions refuse them), the check
// order of MACD and the Oskren oscillator, and the exact zero test of window sums.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/internal/exact_sum.h"
#include "indicators/momentum/macd.h"
#include "indicators/momentum/oskren_momentum_oscillator.h"
#include "indicators/momentum/percentage_price_oscillator.h"
#include "indicators/momentum/percentage_volume_oscillator.h"
#include "indicators/momentum/rsi.h"

namespace {

using unit::check;
namespace momentum = indicators_core::momentum;
using Vec = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A template because MACD and the Oskren oscillator return structs of several series, not one
// series.
template <class R>
void check_error(const indicators_core::error::Result<R>& got, const char* want, const std::string& what) {
    // Returning here keeps error() from being read on a result that holds a value.
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// Returns false on any length other than n, so it also checks that the output keeps the input
// length.
bool all_nan(const Vec& v, std::size_t n) {
    if (v.size() != n) return false;
    for (double x : v)
        if (!std::isnan(x)) return false;
    return true;
}

// Asks the library's exact-sum routine whether the values add up to exactly zero; the cases below
// show it does not round the way a running double sum does.
bool zero_sum(const Vec& v) { return indicators_core::internal::exact_sum::sums_to_zero(v.data(), v.size()); }

}  // namespace

int main() {
    const char* zero = "Period must be greater than 0, got 0";
    // Both NaN and an infinity must produce this same message.
    const char* non_finite = "Input contains a non-finite value (NaN or Infinity)";
    // with_nan has its NaN at index 1, so a scan of the values has to pass the first element;
    // zeros is six volumes of 0.0.
    const Vec empty, three{1.0, 2.0, 3.0}, with_nan{1.0, NaN, 3.0}, zeros(6, 0.0);

    // Empty series: empty results, no failure.
    {
        // macd, ppo and the Oskren oscillator return results that can be tested for a value, while
        // the volume oscillator and rsi return their series directly.
        const auto m = momentum::macd::macd(empty);
        check(m && m->macd.empty() && m->signal.empty() && m->histogram.empty(), "macd of nothing");
        const auto p = momentum::percentage_price_oscillator::percentage_price_oscillator(empty);
        check(p && p->ppo_result.empty() && p->histogram.empty(), "ppo of nothing");
        const auto v = momentum::percentage_volume_oscillator::percentage_volume_oscillator(empty);
        check(v.pvo_result.empty() && v.signal_period.empty(), "pvo of nothing");
        // rsi on an empty series gives the empty series even with period 0.
        check(momentum::rsi::rsi(empty).empty() && momentum::rsi::rsi(empty, 0).empty(), "rsi of nothing");
        const auto o = momentum::oskren_momentum_oscillator::oskren_momentum_oscillator(empty, empty, empty);
        check(o && o->duration.empty() && o->combined.empty(), "omo of nothing");
    }

    // Check order: a zero period before the values (MACD); lengths, then values, then periods (Oskren).
    {
        using momentum::macd::MACDConfig;
        // with_nan would fail the value test, so getting the zero-period message shows that MACD
        // tests its periods first.
        check_error(momentum::macd::macd(with_nan, MACDConfig{.fastPeriod = {}, .slowPeriod = 0, .signalPeriod = {}}),
                    zero, "macd: period before values");
        check_error(momentum::macd::macd(with_nan), non_finite, "macd: NaN");
        // A negative infinity is reported with the same message as NaN.
        check_error(momentum::macd::macd(Vec{1.0, -Inf}), non_finite, "macd: infinity");
        // Even an empty series reports a zero period, so the period test does not depend on the
        // data.
        check_error(momentum::macd::macd(empty, MACDConfig{.fastPeriod = {}, .slowPeriod = {}, .signalPeriod = 0}),
                    zero, "macd: zero period of nothing");
        namespace omo = momentum::oskren_momentum_oscillator;
        // Only rsiPeriod is 0; the other periods keep their defaults.
        const omo::OskrenMomentumOscillatorConfig zero_rsi{
            .period = {}, .fastPeriod = {}, .slowPeriod = {}, .rsiPeriod = 0};
        // The closes contain NaN and the rsi period is 0, yet the length error wins, so the
        // lengths are tested first; index 1 is the lows.
        check_error(omo::oskren_momentum_oscillator(three, Vec{1.0, 2.0}, with_nan, zero_rsi),
                    "Arrays must have equal length: Array at index 1 has length 2, expected 3", "omo: lows length");
        // Closes of length 1 are reported at index 2, with the highs' length 3 as the expected
        // one.
        check_error(omo::oskren_momentum_oscillator(three, three, Vec{1.0}),
                    "Arrays must have equal length: Array at index 2 has length 1, expected 3", "omo: closes length");
        // With equal lengths, the NaN is reported before the zero rsi period.
        check_error(omo::oskren_momentum_oscillator(three, three, with_nan, zero_rsi), non_finite, "omo: values first");
        // With finite values, the zero rsi period is what fails.
        check_error(omo::oskren_momentum_oscillator(three, three, three, zero_rsi), zero, "omo: zero period");
    }

    // The volume oscillator with periods of 0: averages without a value, nothing read outside.
    {
        namespace pvo = momentum::percentage_volume_oscillator;
        using C = pvo::PercentageVolumeOscillatorConfig;
        auto of = [](const Vec& v, C c) { return pvo::percentage_volume_oscillator(v, c); };
        // A fast period of 0 leaves no fast average, so the line, the signal and the histogram are
        // all NaN at the full length of 3.
        const auto fast0 = of(three, C{.fastPeriod = 0, .slowPeriod = 2, .signalPeriod = 2});
        check(all_nan(fast0.pvo_result, 3) && all_nan(fast0.signal_period, 3) && all_nan(fast0.histogram, 3),
              "pvo: fast 0 gives NaN lines");
        // A slow period of 0 has the same effect on the line and the histogram.
        const auto slow0 = of(three, C{.fastPeriod = 2, .slowPeriod = 0, .signalPeriod = 2});
        check(all_nan(slow0.pvo_result, 3) && all_nan(slow0.histogram, 3), "pvo: slow 0 gives NaN lines");
        // At bar 1 the fast average over one bar is 2.0 and the slow average over the first two
        // bars is 1.5, so the line is (2.0 − 1.5) / 1.5 × 100 ≈ 33.3; bar 0 is NaN because the
        // slow window is not yet full.
        const auto signal0 = of(three, C{.fastPeriod = 1, .slowPeriod = 2, .signalPeriod = 0});
        check(std::isnan(signal0.pvo_result[0]) && signal0.pvo_result[1] == ((2.0 - 1.5) / 1.5) * 100.0,
              "pvo: signal 0 keeps the line");
        check(all_nan(signal0.signal_period, 3) && all_nan(signal0.histogram, 3), "pvo: signal 0 gives no signal");
        // Zero volumes give a slow average of 0.0 from bar 2 on; the line must then be exactly 0.0
        // there even without a fast average, and NaN at bars 0 and 1 while the three-bar window
        // fills.
        const auto zero_volumes = of(zeros, C{.fastPeriod = 0, .slowPeriod = 3, .signalPeriod = 0});
        bool ok = std::isnan(zero_volumes.pvo_result[0]) && std::isnan(zero_volumes.pvo_result[1]);
        for (std::size_t i = 2; i < zeros.size(); ++i) ok = ok && zero_volumes.pvo_result[i] == 0.0;
        check(ok, "pvo: a slow average of 0.0 gives 0.0 without a fast one");
        // The largest uint32 value, used for all three periods.
        const std::uint32_t huge = std::numeric_limits<std::uint32_t>::max();
        const auto wide = of(three, C{.fastPeriod = huge, .slowPeriod = huge, .signalPeriod = huge});
        check(all_nan(wide.pvo_result, 3) && all_nan(wide.histogram, 3), "pvo: periods beyond the series");
    }

    // RSI: any period on short series.
    check(all_nan(momentum::rsi::rsi(three, 0), 3) && all_nan(momentum::rsi::rsi(three, 1), 3) &&
              all_nan(momentum::rsi::rsi(three, 3), 3) &&
              all_nan(momentum::rsi::rsi(three, std::numeric_limits<std::uint32_t>::max()), 3),
          "rsi: periods without a value");

    // Exact zero sums.
    check(zero_sum(empty) && zero_sum(zeros) && zero_sum(Vec{0.0, -0.0}), "zero sums of zeros");
    // Added in order, 1e16 + 1 rounds back to 1e16 because the spacing of doubles there is 2; the
    // next step gives 0 and the last gives −1, while the exact sum is 0.
    check(zero_sum(Vec{1e16, 1.0, -1e16, -1.0}), "cancelling values whose ordered sum is -1");
    // The ordered sum here rounds to 0, but the exact sum is 1, so this is not a zero sum.
    check(!zero_sum(Vec{1e16, 1.0, -1e16}), "an ordered sum of 0 that is exactly 1");
    // 1e308 + 1e308 overflows to infinity in a running double sum, yet the exact total is 0.
    check(zero_sum(Vec{1e308, 1e308, -1e308, -1e308}), "an overflowing ordered sum");
    // The doubles nearest 0.1, 0.2 and 0.3 are not exact decimal fractions, and their exact sum is
    // not zero.
    check(!zero_sum(Vec{0.1, 0.2, -0.3}), "decimal fractions do not cancel exactly");
    // The smallest subnormal, the smallest normal value and the largest finite double each cancel
    // with their negation.
    check(zero_sum(Vec{4.9406564584124654e-324, -4.9406564584124654e-324, 2.2250738585072014e-308,
                       -2.2250738585072014e-308, 1.7976931348623157e308, -1.7976931348623157e308}),
          "the smallest and largest magnitudes");
    // In order, the subnormal is lost once the largest value is added and the ordered sum is 0,
    // but the exact sum is the subnormal itself.
    check(!zero_sum(Vec{4.9406564584124654e-324, 1.7976931348623157e308, -1.7976931348623157e308}),
          "a subnormal beside the largest values");
    // Infinities and NaN never count as a zero sum, even when they would seem to cancel or sit
    // between values that do.
    check(!zero_sum(Vec{Inf, -Inf}) && !zero_sum(Vec{NaN}) && !zero_sum(Vec{1.0, NaN, -1.0}), "non-finite values");
    {
        // Carries across many words: 2^-1074 added 2^20 times against one value of that size.
        Vec many(1u << 20, 4.9406564584124654e-324);
        // 2^20 × 2^-1074 is the power of two 2^-1054, so the product is exact and cancels the 2^20
        // tiny values exactly.
        many.push_back(-static_cast<double>(1u << 20) * 4.9406564584124654e-324);
        check(zero_sum(many), "many smallest values");
        // One more smallest value leaves an exact total of 2^-1074, which is not zero.
        many.push_back(4.9406564584124654e-324);
        check(!zero_sum(many), "one smallest value more");
    }
    return unit::finish();
}
