// Python functions of the chart patterns: the helpers (peaks, troughs, the least-squares line,
// the zig-zag filter), then the detectors.
#include "python/indicators/patterns.h"

#include <limits>
#include <optional>
#include <string>

#include "indicators/patterns/break_of_structure.h"
#include "indicators/patterns/cup_and_handle.h"
#include "indicators/patterns/elliott_wave.h"
#include "indicators/patterns/engulfing.h"
#include "indicators/patterns/flags_pennants.h"
#include "indicators/patterns/head_and_shoulders.h"
#include "indicators/patterns/helpers.h"
#include "indicators/patterns/power_of_three.h"
#include "indicators/patterns/stars.h"
#include "indicators/patterns/tops_bottoms.h"
#include "indicators/patterns/triangles_wedges.h"
#include "python/convert.h"
#include "python/indicators/candles.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace patterns = indicators_core::patterns;

// ---- chart-pattern helpers ----
// Python functions of the chart-pattern helpers: peaks, troughs, the least-squares line and
// the zig-zag filter. They check no lengths: an empty series gives an empty result.

namespace helpers = indicators_core::patterns::helpers;

namespace {

// Pivot indexes come back as uint32 values: a longer series is refused rather than truncated.
PyObject* pivot_indices(Call& c, helpers::Indices (*search)(indicators_core::View, std::uint32_t)) {
    // This is shared by find_peaks and find_troughs. The series is converted first, then
    // lookaround, so a bad lookaround is reported before an over-long series.
    SeriesArg values = to_series(c, 0);
    const std::uint32_t lookaround = u32_arg(c, 1);
    // The test is strictly greater than the uint32 maximum. A series of 4294967295 elements
    // passes, and every index in it, 0 to 4294967294, fits in uint32.
    if (values.size() > std::numeric_limits<std::uint32_t>::max())
        err(std::string(values.name) + " must have fewer than 4294967296 elements");
    // The search's indexes are copied into a std::vector<std::uint32_t>, which u32_out_owned takes
    // over.
    const helpers::Indices found = search(values, lookaround);
    return u32_out_owned(std::vector<std::uint32_t>(found.begin(), found.end()));
}

}  // namespace

// Peaks and troughs differ only in the search function handed to pivot_indices.
PyObject* py_find_peaks(Call& c) { return pivot_indices(c, helpers::find_peaks_internal); }
PyObject* py_find_troughs(Call& c) { return pivot_indices(c, helpers::find_troughs_internal); }

// There is no length check and no scalar argument. The fitted line is copied element by element
// into a vector of doubles for f64_out.
PyObject* py_linear_regression(Call& c) {
    SeriesArg points = to_series(c, 0);
    const helpers::Line line = helpers::linear_regression_internal(points);
    return f64_out(std::vector<double>(line.begin(), line.end()));
}

// The deviation is passed on as converted, with no range check here.
PyObject* py_zig_zag_filter(Call& c) {
    SeriesArg values = to_series(c, 0);
    const double deviation = f64_arg(c, 1);
    return f64_out(helpers::zig_zag_filter_internal(values, deviation));
}

// ---- chart-pattern detectors ----
// Python functions of the chart-pattern detectors. Each converts its arrays, then its scalar
// parameters (None meaning the detector's default), validates the arrays and returns the
// pattern series.

PyObject* py_double_bottom(Call& c) {
    // Candles converts arguments 0 to 3. The scalars at 4 to 6 are converted before validate runs,
    // so a bad scalar is reported before a mismatch among the four series.
    Candles k(c);
    const auto tolerance = to_f64(c, 4);
    const auto min_separation = to_u32(c, 5), lookaround = to_u32(c, 6);
    k.validate();
    // result_or_err unwraps the detector's result before f64_out converts it.
    return f64_out(result_or_err(patterns::double_bottom::double_bottom(k.opens, k.highs, k.lows, k.closes, tolerance,
                                                                        min_separation, lookaround)));
}

// The scalars come in the same order as double_bottom's: tolerance, minimum separation,
// lookaround.
PyObject* py_double_top(Call& c) {
    Candles k(c);
    const auto tolerance = to_f64(c, 4);
    const auto min_separation = to_u32(c, 5), lookaround = to_u32(c, 6);
    k.validate();
    return f64_out(result_or_err(
        patterns::double_top::double_top(k.opens, k.highs, k.lows, k.closes, tolerance, min_separation, lookaround)));
}

// Engulfing takes only the four candle series, so validation follows construction directly.
PyObject* py_bullish_engulfing(Call& c) {
    Candles k(c);
    k.validate();
    return f64_out(result_or_err(patterns::engulfing::bullish_engulfing(k.opens, k.highs, k.lows, k.closes)));
}

PyObject* py_bearish_engulfing(Call& c) {
    Candles k(c);
    k.validate();
    return f64_out(result_or_err(patterns::engulfing::bearish_engulfing(k.opens, k.highs, k.lows, k.closes)));
}

// The integer parameter comes first here, at position 4, before the two floats. This differs from
// the double patterns.
PyObject* py_head_and_shoulders(Call& c) {
    Candles k(c);
    const auto min_distance = to_u32(c, 4);
    const auto tolerance = to_f64(c, 5), deviation = to_f64(c, 6);
    k.validate();
    return f64_out(result_or_err(patterns::head_and_shoulders::head_and_shoulders(k.opens, k.highs, k.lows, k.closes,
                                                                                  min_distance, tolerance, deviation)));
}

// Only two scalars are read, at positions 4 and 5.
PyObject* py_stars(Call& c) {
    Candles k(c);
    const auto body_ratio_threshold = to_f64(c, 4), gap_threshold = to_f64(c, 5);
    k.validate();
    return f64_out(
        result_or_err(patterns::stars::stars(k.opens, k.highs, k.lows, k.closes, body_ratio_threshold, gap_threshold)));
}

// Without opens, the three series take positions 0 to 2 and the scalars start at 3. Candles is not
// used because it reads four series.
PyObject* py_power_of_three(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const auto accumulation_period = to_u32(c, 3);
    const auto accumulation_threshold = to_f64(c, 4), manipulation_threshold = to_f64(c, 5);
    const auto manipulation_bars = to_u32(c, 6);
    validate_arrays({&highs, &lows, &closes});
    return f64_out(result_or_err(patterns::power_of_three::power_of_three(
        highs, lows, closes, accumulation_period, accumulation_threshold, manipulation_threshold, manipulation_bars)));
}

// The two integers come first, then the breakout threshold at position 6.
PyObject* py_flags_pennants(Call& c) {
    Candles k(c);
    const auto pole_length = to_u32(c, 4), consolidation_bars = to_u32(c, 5);
    const auto breakout_threshold = to_f64(c, 6);
    k.validate();
    return f64_out(result_or_err(patterns::flags_pennants::flags_pennants(
        k.opens, k.highs, k.lows, k.closes, pole_length, consolidation_bars, breakout_threshold)));
}

// The minimum point count is at position 4, followed by the two tolerances.
PyObject* py_triangles(Call& c) {
    Candles k(c);
    const auto min_points = to_u32(c, 4);
    const auto tolerance = to_f64(c, 5), convergence_tolerance = to_f64(c, 6);
    k.validate();
    return f64_out(result_or_err(patterns::triangles::triangles(k.opens, k.highs, k.lows, k.closes, min_points,
                                                                tolerance, convergence_tolerance)));
}

// An integer, a float, then another integer, at positions 4 to 6.
PyObject* py_wedges(Call& c) {
    Candles k(c);
    const auto min_points = to_u32(c, 4);
    const auto slope_tolerance = to_f64(c, 5);
    const auto lookback = to_u32(c, 6);
    k.validate();
    return f64_out(result_or_err(
        patterns::wedges::wedges(k.opens, k.highs, k.lows, k.closes, min_points, slope_tolerance, lookback)));
}

// The four series are converted directly rather than through Candles, in the same order. The
// scalars are converted before validation.
PyObject* py_cup_and_handle(Call& c) {
    SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    const auto cup_depth = to_f64(c, 4), handle_retracement = to_f64(c, 5);
    const auto min_duration = to_u32(c, 6);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_out(result_or_err(indicators_core::patterns::cup_and_handle::cup_and_handle(
        opens, highs, lows, closes, cup_depth, handle_retracement, min_duration)));
}

namespace {

// The mode text: absent or None gives nullopt, another non-str the converter's TypeError. A
// str holding a lone surrogate has no UTF-8 form; it names no mode all the same, so its
// surrogates are passed through as bytes rather than refused.
std::optional<std::string> mode_arg(const Call& c, std::size_t i) {
    if (!c.given(i)) return std::nullopt;
    // Any non-str is handed to to_text, so None and wrong types follow the ordinary text
    // conversion.
    if (!PyUnicode_Check(c.arg(i))) return to_text(c, i);
    // Ref::check receives the encoder's result, so a failed encoding is not dereferenced.
    const Ref bytes = Ref::check(PyUnicode_AsEncodedString(c.arg(i), "utf-8", "surrogatepass"));
    // The length comes from the bytes object rather than a terminator, so an embedded NUL
    // character stays in the text.
    return std::string(PyBytes_AS_STRING(bytes.get()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.get())));
}

}  // namespace

// Ten arguments are converted in position order: four series, three floats, two integers and a
// final tolerance. Only then are the arrays validated.
PyObject* py_elliott_wave(Call& c) {
    const SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    const auto wave2 = to_f64(c, 4), wave4 = to_f64(c, 5), extension = to_f64(c, 6);
    const auto separation = to_u32(c, 7), lookaround = to_u32(c, 8);
    const auto tolerance = to_f64(c, 9);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_out(result_or_err(patterns::elliott_wave::elliott_wave(opens, highs, lows, closes, wave2, wave4,
                                                                      extension, separation, lookaround, tolerance)));
}

// The mode is converted between lookaround and points, so argument errors appear in position order
// 3, 4, 5. The mode is moved into the detector.
PyObject* py_break_of_structure(Call& c) {
    const SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const auto lookaround = to_u32(c, 3);
    auto mode = mode_arg(c, 4);
    const auto points = to_u32(c, 5);
    validate_arrays({&highs, &lows, &closes});
    return f64_out(result_or_err(
        patterns::break_of_structure::break_of_structure(highs, lows, closes, lookaround, std::move(mode), points)));
}

}  // namespace hexlorin::indicators
