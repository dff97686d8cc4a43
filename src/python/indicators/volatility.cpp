// Python functions of the Oskren ribbons and the Oskren width percentile. The width percentile
// has no library function: its computation is the body of its Python function, over the
// ribbons' library function.
#include "python/indicators/volatility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "indicators/internal/clones.h"
#include "indicators/utils/equal_lengths.h"
#include "indicators/volatility/oskren_ribbons.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace ribbons = indicators_core::volatility::oskren_ribbons;

namespace {

using indicators_core::Series;
using indicators_core::View;
using indicators_core::error::IndicatorError;
namespace error = indicators_core::error;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Field names are the record's keys.
struct OskrenWidthPercentileConfig {
    std::optional<std::uint32_t> period;     // ribbons' midline period; absent: 20
    std::optional<std::uint32_t> atrPeriod;  // ribbons' true-range smoothing period; absent: 14
    std::optional<double> s1Mult;            // first tier multiplier; absent: 1.5
    std::optional<std::uint32_t> lookback;   // earlier widths each width is ranked against; absent: 100

    static constexpr auto json_table() {
        using C = OskrenWidthPercentileConfig;
        return json::table<C>("OskrenWidthPercentileConfig", {{"period", &C::period},
                                                              {"atrPeriod", &C::atrPeriod},
                                                              {"s1Mult", &C::s1Mult},
                                                              {"lookback", &C::lookback}});
    }
};

// c / l * 100, NaN when the window holds no width.
double percent(std::size_t at_most, std::size_t valid) {
    return valid == 0 ? NaN : static_cast<double>(at_most) / static_cast<double>(valid) * 100.0;
}

// How many of the len values are <= v (a NaN value never is).
HEXLORIN_CLONES std::size_t count_at_most(const double* x, std::size_t len, double v) {
    std::size_t c = 0;
    for (std::size_t i = 0; i < len; ++i) c += x[i] <= v ? 1 : 0;
    return c;
}

// Windows up to this many widths are counted directly, one vectorised comparison per width;
// longer windows through counts over the ranks of the widths, O(log n) per bar (cheaper from
// about this length on). Both give the same integer counts, so the same results.
constexpr std::size_t kDirectLookback = 2048;

// out[k] for k >= lookback (earlier positions are the caller's): w[k] ranked against
// w[k - lookback] ... w[k - 1]. `valid` counts the non-NaN widths of the window as it slides.
void percentile_direct(const double* w, std::size_t n, std::size_t lookback, double* out) {
    std::size_t valid = 0;
    for (std::size_t j = 0; j < lookback; ++j) valid += std::isnan(w[j]) ? 0 : 1;
    for (std::size_t k = lookback; k < n; ++k) {
        const double x = w[k];
        out[k] = std::isnan(x) ? NaN : percent(count_at_most(w + (k - lookback), lookback, x), valid);
        valid += std::isnan(x) ? 0 : 1;
        valid -= std::isnan(w[k - lookback]) ? 0 : 1;
    }
}

// The same counts from a Fenwick tree over the 1-based ranks of the distinct non-NaN widths:
// the prefix count up to a width's rank is the number of window widths <= it (0.0 and -0.0
// share a rank, as they compare equal).
void percentile_ranked(const double* w, std::size_t n, std::size_t lookback, double* out) {
    Series distinct;
    distinct.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isnan(w[i])) distinct.push_back(w[i]);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const std::size_t m = distinct.size();

    std::vector<std::size_t> rank(n, 0);  // 0: NaN
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isnan(w[i]))
            rank[i] = static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), w[i]) -
                                               distinct.begin()) + 1;
    Series().swap(distinct);

    std::vector<std::uint32_t> tree(m + 1, 0);  // node counts: at most lookback, a u32
    std::size_t valid = 0;
    auto lowest_bit = [](std::size_t r) { return r & (~r + 1); };
    auto enter = [&](std::size_t r) {
        if (r == 0) return;
        ++valid;
        for (; r <= m; r += lowest_bit(r)) ++tree[r];
    };
    auto leave = [&](std::size_t r) {
        if (r == 0) return;
        --valid;
        for (; r <= m; r += lowest_bit(r)) --tree[r];
    };
    auto at_most = [&](std::size_t r) {
        std::size_t s = 0;
        for (; r > 0; r -= lowest_bit(r)) s += tree[r];
        return s;
    };
    for (std::size_t j = 0; j < lookback; ++j) enter(rank[j]);
    for (std::size_t k = lookback; k < n; ++k) {
        out[k] = rank[k] == 0 ? NaN : percent(at_most(rank[k]), valid);
        leave(rank[k - lookback]);  // first, so the tree never holds more than lookback widths
        enter(rank[k]);
    }
}

error::Result<void> oskren_width_percentile_into(View highs, View lows, View closes,
                                                 const std::optional<OskrenWidthPercentileConfig>& config,
                                                 double* out) {
    if (auto e = indicators_core::utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    for (View v : {highs, lows, closes})
        if (indicators_core::first_non_finite(v) != v.size())
            return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    const OskrenWidthPercentileConfig c = config.value_or(OskrenWidthPercentileConfig{});
    const std::uint32_t period = c.period.value_or(20), atr_period = c.atrPeriod.value_or(14);
    const std::uint32_t lookback_u32 = c.lookback.value_or(100);
    const double s1_mult = c.s1Mult.value_or(1.5);
    if (period == 0 || atr_period == 0 || lookback_u32 == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (!std::isfinite(s1_mult) || !(s1_mult > 0.0))
        return std::unexpected(IndicatorError::invalid_input("OskrenWidthPercentile s1_mult must be finite and > 0"));

    auto bands = ribbons::oskren_ribbons(
        highs, lows, closes,
        ribbons::OskrenRibbonsConfig{.period = period, .atrPeriod = atr_period, .s1Mult = s1_mult, .s2Mult = 2.5,
                                     .s3Mult = 3.5});
    if (!bands) return std::unexpected(std::move(bands.error()));

    // The widths, in place of r1 (each bar reads its own r1 before writing it).
    const std::size_t n = highs.size();
    double* width = bands->r1.data();
    const double* mid = bands->midline.data();
    const double* lower = bands->s1.data();
    for (std::size_t k = 0; k < n; ++k) {
        const double m = mid[k], upper = width[k], low = lower[k];
        const bool defined = !std::isnan(m) && !std::isnan(upper) && !std::isnan(low) && m != 0.0;
        width[k] = defined ? (upper - low) / std::fabs(m) * 100.0 : NaN;
    }

    const std::size_t lookback = lookback_u32;
    if (lookback >= n) {
        std::fill_n(out, n, NaN);
        return {};
    }
    std::fill_n(out, lookback, NaN);
    if (lookback <= kDirectLookback)
        percentile_direct(width, n, lookback, out);
    else
        percentile_ranked(width, n, lookback, out);
    return {};
}

}  // namespace

PyObject* py_oskren_ribbons(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<ribbons::OskrenRibbonsConfig>(std::move(given));
    return to_py_filled<ribbons::OskrenRibbonsResult>(highs.size(), [&](const auto& out) {
        return ribbons::oskren_ribbons_into(highs, lows, closes, config,
                                            {out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8]});
    });
}

PyObject* py_oskren_width_percentile(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<OskrenWidthPercentileConfig>(std::move(given));
    return f64_filled(highs.size(), [&](double* out) {
        return oskren_width_percentile_into(highs, lows, closes, config, out);
    });
}

}  // namespace hexlorin::indicators
