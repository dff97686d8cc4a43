// Python functions of the Elliott-wave and break-of-structure detectors: arrays first, then the
// scalar parameters (None meaning the detector's default), then the length checks.
#include "python/indicators/patterns_f.h"

#include <optional>
#include <string>

#include "indicators/patterns/break_of_structure.h"
#include "indicators/patterns/elliott_wave.h"
#include "python/convert.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace patterns = indicators_core::patterns;

namespace {

// The mode text: absent or None gives nullopt, another non-str the converter's TypeError. A
// str holding a lone surrogate has no UTF-8 form; it names no mode all the same, so its
// surrogates are passed through as bytes rather than refused.
std::optional<std::string> mode_arg(const Call& c, std::size_t i) {
    if (!c.given(i)) return std::nullopt;
    if (!PyUnicode_Check(c.arg(i))) return to_text(c, i);
    const Ref bytes = Ref::check(PyUnicode_AsEncodedString(c.arg(i), "utf-8", "surrogatepass"));
    return std::string(PyBytes_AS_STRING(bytes.get()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.get())));
}

}  // namespace

PyObject* py_elliott_wave(Call& c) {
    const SeriesArg opens = to_series(c, 0), highs = to_series(c, 1), lows = to_series(c, 2), closes = to_series(c, 3);
    const auto wave2 = to_f64(c, 4), wave4 = to_f64(c, 5), extension = to_f64(c, 6);
    const auto separation = to_u32(c, 7), lookaround = to_u32(c, 8);
    const auto tolerance = to_f64(c, 9);
    validate_arrays({&opens, &highs, &lows, &closes});
    return f64_out(result_or_err(patterns::elliott_wave::elliott_wave(opens, highs, lows, closes, wave2, wave4, extension,
                                                                      separation, lookaround, tolerance)));
}

PyObject* py_break_of_structure(Call& c) {
    const SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    const auto lookaround = to_u32(c, 3);
    auto mode = mode_arg(c, 4);
    const auto points = to_u32(c, 5);
    validate_arrays({&highs, &lows, &closes});
    return f64_out(result_or_err(patterns::break_of_structure::break_of_structure(highs, lows, closes, lookaround,
                                                                                  std::move(mode), points)));
}

}  // namespace hexlorin::indicators
