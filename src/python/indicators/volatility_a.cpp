// Python functions of the band indicators: Bollinger bands and their width, acceleration
// bands, Keltner and Donchian channels, chandelier exit and the TTM squeeze.
#include "python/indicators/volatility_a.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "indicators/volatility/acceleration_bands.h"
#include "indicators/volatility/bollinger_bands.h"
#include "indicators/volatility/chandelier_exit.h"
#include "indicators/volatility/donchian_channel.h"
#include "indicators/volatility/keltner_channel.h"
#include "indicators/volatility/ttm_squeeze.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/json_convert.h"
#include "python/records.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace volatility = indicators_core::volatility;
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

}  // namespace hexlorin::indicators
