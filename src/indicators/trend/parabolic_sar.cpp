#include "indicators/trend/parabolic_sar.h"

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "indicators/trend/nan_skipping.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::trend::parabolic_sar {

namespace {

// The acceleration after a bar of the same run: one step more when the extreme moved
// (`!(next == extreme)`, so also when either is NaN) while the factor is below the limit (not
// clipped to it: the factor can pass it by less than one step). Chosen without branches, a new
// extreme being unpredictable, and in the vector registers the factor lives in.
inline double accelerated(double acceleration, double step, double limit, double next, double extreme) {
#if defined(__SSE2__)
    const __m128d a = _mm_set_sd(acceleration);
    const __m128d grows =
        _mm_and_pd(_mm_cmpneq_sd(_mm_set_sd(next), _mm_set_sd(extreme)), _mm_cmplt_sd(a, _mm_set_sd(limit)));
    return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(grows, _mm_add_sd(a, _mm_set_sd(step))), _mm_andnot_pd(grows, a)));
#else
    return !(next == extreme) && limit > acceleration ? acceleration + step : acceleration;
#endif
}

// A stop reached by price jumps to the extreme. That happens only where the run turns, so it
// is kept a branch, predicted not taken, rather than a selection the compiler would add to
// every bar's dependency chain (the empty statement keeps it from turning the branch into one).
inline double reset_to(double extreme) {
#if defined(__SSE2__)
    asm volatile("" : "+x"(extreme));
#endif
    return extreme;
}

// The stops and trends of n bars; Trend is the trends' element type (i32 for the library's
// record, double for a float64 result array).
template <class Trend>
void fill(View highs, View lows, View closes, const std::optional<PSARConfig>& config, Trend* trends, double* stops) {
    using nan_skipping::max_of;
    using nan_skipping::min_of;
    const double step = config ? config->step.value_or(0.02) : 0.02;
    const double limit = config ? config->max.value_or(0.2) : 0.2;
    const std::size_t n = highs.size();
    if (n == 0) return;

    trends[0] = -1;
    stops[0] = highs[0];
    // The running state stays in registers: the last stop, whether the run is falling, the
    // extreme of the run and the acceleration factor.
    double stop = highs[0];
    bool falling = true;
    double extreme = lows[0];
    double acceleration = step;

    auto bar = [&](std::size_t i, auto has_two_before) {
        double sar = stop - (stop - extreme) * acceleration;
        // The last two highs (lows) are joined first, off the stop's dependency chain: taking
        // max_of(sar, max_of(h1, h2)) gives exactly max_of(max_of(sar, h1), h2), NaN and ties
        // included (both keep the earliest of sar, h1, h2 that attains the maximum).
        if (falling) {
            // A falling stop never lies below the last two highs; a high reaching it resets it.
            if constexpr (has_two_before) sar = max_of(sar, max_of(highs[i - 1], highs[i - 2]));
            else sar = max_of(sar, highs[i - 1]);
            if (highs[i] >= sar) [[unlikely]]
                sar = reset_to(extreme);
        } else {
            if constexpr (has_two_before) sar = min_of(sar, min_of(lows[i - 1], lows[i - 2]));
            else sar = min_of(sar, lows[i - 1]);
            if (sar >= lows[i]) [[unlikely]]
                sar = reset_to(extreme);
        }
        stops[i] = sar;
        // The trend follows the close, not the penetration test; a NaN close gives 1.
        const bool now_falling = sar > closes[i];
        trends[i] = now_falling ? Trend(-1) : Trend(1);

        // The old extreme takes part even on the bar where the trend turns.
        const double next_extreme = now_falling ? min_of(extreme, lows[i]) : max_of(extreme, highs[i]);
        // A turn restarts the acceleration.
        acceleration = now_falling != falling ? step : accelerated(acceleration, step, limit, next_extreme, extreme);
        extreme = next_extreme;
        stop = sar;
        falling = now_falling;
    };
    if (n > 1) bar(1, std::false_type{});
    for (std::size_t i = 2; i < n; ++i) bar(i, std::true_type{});
}

}  // namespace

error::Result<void> parabolic_sar_into(View highs, View lows, View closes, const std::optional<PSARConfig>& config,
                                       double* trends, double* stops) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    fill(highs, lows, closes, config, trends, stops);
    return {};
}

error::Result<PSARResult> parabolic_sar(View highs, View lows, View closes, const std::optional<PSARConfig>& config) {
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = highs.size();
    PSARResult out{std::vector<std::int32_t>(n), Series(n)};
    fill(highs, lows, closes, config, out.trends.data(), out.psar_result.data());
    return out;
}

}  // namespace indicators_core::trend::parabolic_sar
