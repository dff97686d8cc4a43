// Python functions of the volatility indicators, in four groups: the bands and channels, the
// true range and drawdowns, the dispersion measures, and the Oskren ribbons with their width
// percentile.
#include "python/indicators/volatility.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "indicators/internal/clones.h"
#include "indicators/utils/equal_lengths.h"
#include "indicators/volatility/acceleration_bands.h"
#include "indicators/volatility/annualized_volatility.h"
#include "indicators/volatility/average_true_range.h"
#include "indicators/volatility/bollinger_bands.h"
#include "indicators/volatility/chandelier_exit.h"
#include "indicators/volatility/dev.h"
#include "indicators/volatility/donchian_channel.h"
#include "indicators/volatility/keltner_channel.h"
#include "indicators/volatility/max_drawdown.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "indicators/volatility/oskren_ribbons.h"
#include "indicators/volatility/projection_oscillator.h"
#include "indicators/volatility/true_range.h"
#include "indicators/volatility/ttm_squeeze.h"
#include "indicators/volatility/ulcer_index.h"
#include "indicators/volatility/variance.h"
#include "indicators/volatility/z_score.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/json_convert.h"
#include "python/records.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volatility = indicators_core::volatility;

// ---- bands and channels ----
// Python functions of the band indicators: Bollinger bands and their width, acceleration
// bands, Keltner and Donchian channels, chandelier exit and the TTM squeeze.

using volatility::bollinger_bands::BBResult;

PyObject* py_bollinger_bands(Call& c) {
    SeriesArg closings = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(closings);
    auto config = read_config_arg<volatility::bollinger_bands::BBConfig>(std::move(given));
    return to_py_filled<BBResult>(closings.size(), [&](const auto& out) {
        return volatility::bollinger_bands::bb_into(closings, config, out[0], out[1], out[2]);
    });
}

// The bands arrive as any JSON-like value (for instance the dict bollinger_bands returns, NaN
// warm-up included: a NaN or None item reads as NaN); the library checks their lengths.
PyObject* py_bollinger_bands_width(Call& c) {
    json::Json value = with_note(c, 0, [&] { return any_to_json(c.arg(0)); });
    const std::optional<std::uint32_t> period = to_u32(c, 1);
    BBResult bands = read_record_arg<BBResult>(value, c.param(0));
    value = json::Json();  // the bands are read; their JSON form is no longer needed
    return to_py(result_or_err(volatility::bollinger_bands_width::bbw(std::move(bands), period)));
}

PyObject* py_acceleration_bands(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closings = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    const std::optional<double> multiplier = to_f64(c, 4);
    validate_arrays({&highs, &lows, &closings});
    return to_py_filled<BBResult>(highs.size(), [&](const auto& out) {
        return volatility::acceleration_bands::ab_into(highs, lows, closings, period, multiplier, out[0], out[1],
                                                       out[2]);
    });
}

PyObject* py_keltner_channel(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closings = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    validate_arrays({&highs, &lows, &closings});
    return to_py_filled<BBResult>(highs.size(), [&](const auto& out) {
        return volatility::keltner_channel::kc_into(highs, lows, closings, period, out[0], out[1], out[2]);
    });
}

PyObject* py_donchian_channel(Call& c) {
    SeriesArg closings = to_series(c, 0);
    const std::optional<std::uint32_t> period = to_u32(c, 1);
    require_non_empty(closings);
    return to_py_filled<BBResult>(closings.size(), [&](const auto& out) {
        return volatility::donchian_channel::dc_into(closings, period, out[0], out[1], out[2]);
    });
}

PyObject* py_chandelier_exit(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closings = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    validate_arrays({&highs, &lows, &closings});
    return to_py_filled<volatility::chandelier_exit::ChandelierExitResult>(highs.size(), [&](const auto& out) {
        return volatility::chandelier_exit::ce_into(highs, lows, closings, period, out[0], out[1]);
    });
}

// A dict of "breakout" and "in_squeeze": the flags as a bool array; the labels as a list of
// "up", "down" and None, or, when no bar is labelled, as a float64 array of NaN (the form an
// array of nulls alone takes).
PyObject* py_ttm_squeeze(Call& c) {
    namespace ttm = volatility::ttm_squeeze;
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const std::optional<std::uint32_t> bb_period = to_u32(c, 3);
    const std::optional<double> bb_std_dev = to_f64(c, 4);
    const std::optional<std::uint32_t> kc_period = to_u32(c, 5);
    validate_arrays({&highs, &lows, &closes});
    ttm::TTMSqueezeResult r = result_or_err(ttm::ttm_squeeze(highs, lows, closes, bb_period, bb_std_dev, kc_period));

    const std::size_t n = r.breakout.size();
    bool labelled = false;
    for (ttm::Breakout b : r.breakout) labelled |= b != ttm::Breakout::None;
    Ref breakout;
    if (labelled) {
        breakout = Ref::check(PyList_New(static_cast<Py_ssize_t>(n)));
        Ref up = Ref::check(PyUnicode_FromString("up")), down = Ref::check(PyUnicode_FromString("down"));
        for (std::size_t i = 0; i < n; ++i) {
            PyObject* item = r.breakout[i] == ttm::Breakout::Up     ? up.get()
                             : r.breakout[i] == ttm::Breakout::Down ? down.get()
                                                                    : Py_None;
            PyList_SET_ITEM(breakout.get(), static_cast<Py_ssize_t>(i), Py_NewRef(item));
        }
    } else {
        breakout = Ref::check(f64_out(std::vector<double>(n, std::numeric_limits<double>::quiet_NaN())));
    }
    Ref in_squeeze = Ref::check(bool_out(r.in_squeeze));
    Ref dict = Ref::check(PyDict_New());
    to_py_detail::set_item(dict.get(), "breakout", breakout.release());
    to_py_detail::set_item(dict.get(), "in_squeeze", in_squeeze.release());
    return dict.release();
}

// ---- true range and drawdowns ----
// Python functions of the true range, the average true range, the maximum drawdown and the
// ulcer index.

PyObject* py_true_range(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    validate_arrays({&highs, &lows, &closes});
    // The dict to_py gives for TrueRangeResult, its series written in place: the kernel says
    // whether a range overflowed, so finite results skip the pass that makes infinities NaN.
    auto [array, data] = new_f64_array(highs.size());
    Ref line(array);
    const bool finite = result_or_err(volatility::true_range::tr_into(highs, lows, closes, data));
    if (!finite) to_py_detail::finite_or_nan(data, highs.size());
    Ref dict = Ref::check(PyDict_New());
    static constexpr auto table = json::detail::table_of<volatility::true_range::TrueRangeResult>();
    to_py_detail::set_item(dict.get(), table.fields[0].key, line.release());
    return dict.release();
}

PyObject* py_average_true_range(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<volatility::average_true_range::ATRConfig>(std::move(given));
    return to_py_filled<volatility::average_true_range::ATRResult>(highs.size(), [&](const auto& out) {
        return volatility::average_true_range::atr_into(highs, lows, closes, config, out[0], out[1]);
    });
}

// `period` is required and None refused (the integer conversion's TypeError); no emptiness
// check: empty values give an empty array.
PyObject* py_max_drawdown(Call& c) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = with_note(c, 1, [&] { return u32_from_object(c.arg(1)); });
    return f64_filled(values.size(),
                      [&](double* out) { return volatility::max_drawdown::max_drawdown_into(values, period, out); });
}

// No emptiness check of the convention: the library's own "Closings array cannot be empty"
// applies.
PyObject* py_ulcer_index(Call& c) {
    SeriesArg values = to_series(c, 0);
    const std::uint32_t period = u32_or(c, 1, 14);
    return f64_filled(values.size(),
                      [&](double* out) { return volatility::ulcer_index::ulcer_index_into(values, period, out); });
}

// ---- dispersion measures ----
// Python functions of the dispersion measures (mean absolute deviation, moving standard
// deviation, rolling variance, z-score), the annualized volatility and the projection
// oscillator. The library applies the defaults and its own checks.

namespace {

using indicators_core::View;
using indicators_core::error::Result;

// (values, config=None): the configuration is converted with the arguments, read after the
// empty check, and handed on absent when it was None; the kernel fills NumPy's own array.
template <class Config>
PyObject* values_and_config(Call& c, Result<void> (*kernel)(View, const std::optional<Config>&, double*)) {
    SeriesArg values = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(values);
    const std::optional<Config> config = read_config_arg<Config>(std::move(given));
    return f64_filled(values.size(), [&](double* out) { return kernel(values, config, out); });
}

}  // namespace

PyObject* py_mean_absolute_deviation(Call& c) { return values_and_config(c, volatility::dev::dev_into); }

PyObject* py_moving_standard_deviation(Call& c) {
    return values_and_config(c, volatility::moving_standard_deviation::mstd_into);
}

PyObject* py_variance(Call& c) { return values_and_config(c, volatility::variance::variance_into); }

PyObject* py_z_score(Call& c) { return values_and_config(c, volatility::z_score::z_score_into); }

// No empty check: an empty array gives an empty array.
PyObject* py_annualized_volatility(Call& c) {
    SeriesArg returns = to_series(c, 0);
    const std::optional<std::uint32_t> periods = to_u32(c, 1);
    return f64_filled(returns.size(), [&](double* out) {
        volatility::annualized_volatility::annualized_volatility_into(returns, periods, out);
    });
}

PyObject* py_projection_oscillator(Call& c) {
    namespace projection = volatility::projection_oscillator;
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const std::optional<std::uint32_t> period = to_u32(c, 3);
    const std::optional<std::uint32_t> smooth = to_u32(c, 4);
    validate_arrays({&highs, &lows, &closes});
    return to_py_filled<projection::ProjectionOscillatorResult>(highs.size(), [&](const auto& out) {
        return projection::po_into(highs, lows, closes, period, smooth, out[0], out[1]);
    });
}

// ---- Oskren ribbons ----
// Python functions of the Oskren ribbons and the Oskren width percentile. The width percentile
// has no library function: its computation is the body of its Python function, over the
// ribbons' library function.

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
        return json::table<C>(
            "OskrenWidthPercentileConfig",
            {{"period", &C::period}, {"atrPeriod", &C::atrPeriod}, {"s1Mult", &C::s1Mult}, {"lookback", &C::lookback}});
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
            rank[i] =
                static_cast<std::size_t>(std::lower_bound(distinct.begin(), distinct.end(), w[i]) - distinct.begin()) +
                1;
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
        ribbons::OskrenRibbonsConfig{
            .period = period, .atrPeriod = atr_period, .s1Mult = s1_mult, .s2Mult = 2.5, .s3Mult = 3.5});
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
    if (lookback <= kDirectLookback) percentile_direct(width, n, lookback, out);
    else percentile_ranked(width, n, lookback, out);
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
    return f64_filled(highs.size(),
                      [&](double* out) { return oskren_width_percentile_into(highs, lows, closes, config, out); });
}

}  // namespace hexlorin::indicators
