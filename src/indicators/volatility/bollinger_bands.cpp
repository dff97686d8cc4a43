#include "indicators/volatility/bollinger_bands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "indicators/internal/exact_sum.h"
#include "indicators/internal/stages.h"
#include "indicators/internal/window_moments.h"

namespace indicators_core::volatility::bollinger_bands {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Positions per chunk: the window moments of a chunk and its means stay in the cache from their
// own passes to the bands.
constexpr std::size_t kChunk = 2048;

// The simple moving average, kept as a running sum exactly as the shared simple average keeps
// it (entering value added, then the leaving one subtracted; a window holding NaN gives NaN),
// fed the positions in order a stretch at a time. Beside the sum runs a bound on its rounding
// error: each addition errs by at most half an ulp of its result. Where the sum lies within
// twice that bound of zero, the window is added up exactly, and a window whose values cancel
// exactly gets the mean 0.0 instead of residue over the period. Elsewhere the sum cannot be a
// residue of zero and is used as it is. A window of one value has that value as its mean.
class WindowMeans {
public:
    WindowMeans(const double* x, std::size_t p) : x_(x), p_(p), divisor_(static_cast<double>(p)) {}

    // The means at positions [from, to) into out[from, to); NaN before position p - 1.
    void run(std::size_t from, std::size_t to, double* out) {
        if (p_ == 1) {  // the mean of one value is that value; a running sum would keep residue
            std::copy(x_ + from, x_ + to, out + from);
            return;
        }
        constexpr double half_ulp = 0x1p-53;
        std::size_t b = from;
        for (; b < to && b < p_; ++b) {
            s_.enter(x_[b]);
            bound_ += half_ulp * std::fabs(s_.sum);
            out[b] = b + 1 == p_ ? mean_at(b) : NaN;
        }
        for (; b < to; ++b) {
            s_.enter(x_[b]);
            bound_ += half_ulp * std::fabs(s_.sum);
            s_.leave(x_[b - p_]);
            bound_ += half_ulp * std::fabs(s_.sum);
            out[b] = mean_at(b);
        }
    }

private:
    double mean_at(std::size_t last) const {
        if (s_.nans != 0) return NaN;
        const double sum = s_.sum;
        if (sum != 0.0 && std::fabs(sum) <= 2.0 * bound_ && internal::exact_sum::sums_to_zero(x_ + (last + 1 - p_), p_))
            return 0.0;
        return sum / divisor_;
    }

    const double* x_;
    std::size_t p_;
    double divisor_;
    internal::stages::RunningSum s_;
    double bound_ = 0.0;
};

// Two lanes, one register of the baseline build: the divider and the square root take a
// register's lanes at the cost of one, so the bands' two divider operations per position run
// at half the scalar cost. Each lane rounds as the scalar operation does.
typedef double Lanes __attribute__((vector_size(16)));
typedef double UnalignedLanes __attribute__((vector_size(16), aligned(8), may_alias));
typedef std::int64_t LaneMask __attribute__((vector_size(16)));

inline Lanes lane_sqrt(Lanes v) {
#if defined(__SSE2__)
    return reinterpret_cast<Lanes>(_mm_sqrt_pd(reinterpret_cast<__m128d>(v)));
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// Positions [0, len) of full windows: m2 (Welford's sum of squared deviations, in `upper` on
// entry) and the mean give sd = sqrt(m2 / p); the bands are sd * k + mean and mean - sd * k,
// NaN where sd or the mean is NaN. Returns false when a band or the mean is not a number.
bool bands(double* upper, const double* middle, double* lower, std::size_t len, double pd, double k) {
    const Lanes nan = {NaN, NaN}, zero = {0.0, 0.0};
    Lanes check = zero;  // x * 0.0 is NaN exactly when x is not a number
    std::size_t j = 0;
    for (; j + 2 <= len; j += 2) {
        const Lanes m2 = *reinterpret_cast<const UnalignedLanes*>(upper + j);
        const Lanes m = *reinterpret_cast<const UnalignedLanes*>(middle + j);
        const Lanes sd = lane_sqrt(m2 / pd);
        const LaneMask undefined = (sd != sd) | (m != m);
        const Lanes u = undefined ? nan : sd * k + m;
        const Lanes l = undefined ? nan : m - sd * k;
        *reinterpret_cast<UnalignedLanes*>(upper + j) = u;
        *reinterpret_cast<UnalignedLanes*>(lower + j) = l;
        check = check + ((u * 0.0 + l * 0.0) + m * 0.0);
    }
    bool finite = !(check[0] != check[0]) && !(check[1] != check[1]);
    for (; j < len; ++j) {
        const double sd = std::sqrt(upper[j] / pd), m = middle[j];
        if (std::isnan(sd) || std::isnan(m)) {
            upper[j] = lower[j] = NaN;
            finite = false;
        } else {
            upper[j] = sd * k + m;
            lower[j] = m - sd * k;
            finite = finite && std::isfinite(upper[j]) && std::isfinite(lower[j]) && std::isfinite(m);
        }
    }
    return finite;
}

}  // namespace

bool band_lines_into(View values, std::size_t p, double k, double* upper, double* middle, double* lower) {
    const std::size_t n = values.size();
    if (p == 0 || p > n) {
        std::fill_n(upper, n, NaN);
        std::fill_n(middle, n, NaN);
        std::fill_n(lower, n, NaN);
        return true;
    }
    // A chunk at a time, one pass over memory: the means, each window's deviation taken afresh
    // (Welford over the window, O(n * p), its m2 written where the upper band goes), then the
    // bands from both while they are in the cache.
    const double* x = values.data();
    const double pd = static_cast<double>(p);
    WindowMeans means(x, p);
    bool finite = true;
    for (std::size_t s = 0; s < n; s += kChunk) {
        const std::size_t e = std::min(n, s + kChunk);
        means.run(s, e, middle);
        const std::size_t full = std::max(s, p - 1);  // the chunk's first full window
        std::fill(upper + s, upper + full, NaN);
        std::fill(lower + s, lower + full, NaN);
        if (full == e) continue;
        internal::window_moments::welford_m2(x + (full + 1 - p), e - full + p - 1, p, upper + full);
        finite = bands(upper + full, middle + full, lower + full, e - full, pd, k) && finite;
    }
    return finite;
}

error::Result<error::Written> bb_into(View values, const std::optional<BBConfig>& config, double* upper, double* middle,
                                      double* lower) {
    using error::IndicatorError;
    const std::size_t p = config ? config->period.value_or(20) : 20;
    const double k = config ? config->stdDev.value_or(2.0) : 2.0;
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (first_non_finite(values) != values.size())
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    return band_lines_into(values, p, k, upper, middle, lower) ? error::Written::Finite : error::Written::Unchecked;
}

error::Result<BBResult> bb(View values, const std::optional<BBConfig>& config) {
    const std::size_t n = values.size();
    return error::filled(BBResult{Series(n), Series(n), Series(n)}, [&](BBResult& r) {
        return bb_into(values, config, r.upper.data(), r.middle.data(), r.lower.data());
    });
}

}  // namespace indicators_core::volatility::bollinger_bands

namespace indicators_core::volatility::bollinger_bands_width {

error::Result<BollingerBandsWidthResult> bbw(bollinger_bands::BBResult bands, std::optional<std::uint32_t> period) {
    using error::IndicatorError;
    const std::size_t n = bands.upper.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Bollinger bands result cannot be empty"));
    if (bands.middle.size() != n || bands.lower.size() != n)
        return std::unexpected(IndicatorError::invalid_input("Bollinger bands arrays must have the same length"));
    const std::size_t p = period.value_or(90);
    if (p == 0) return std::unexpected(IndicatorError::invalid_period(0));

    // The width takes over the upper band's storage; the other two bands go when this returns.
    BollingerBandsWidthResult out{std::move(bands.upper), Series(n)};
    double* width = out.width.data();
    const double* middle = bands.middle.data();
    const double* lower = bands.lower.data();
    internal::stages::EmaStage ema(p);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = width[i], l = lower[i], m = middle[i];
        if (std::isnan(u) || std::isnan(l) || std::isnan(m)) width[i] = std::numeric_limits<double>::quiet_NaN();
        else width[i] = m == 0.0 ? 0.0 : (u - l) / m;
        out.width_ema[i] = ema.push(width[i]);
    }
    return out;
}

}  // namespace indicators_core::volatility::bollinger_bands_width
