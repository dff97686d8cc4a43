#pragma once
// Warm-up calculators: how many leading bars an indicator needs, by closed formulas over its
// window parameters. The formulas are computed in 64-bit arithmetic and saturate at
// 4294967295, so no parameter combination wraps around.
#include <cstdint>
#include <span>
#include <string_view>

#include "json/json.h"
#include "python/function.h"

namespace hexlorin::warmup {

inline constexpr std::uint64_t kMaxCount = 4294967295u;

// A formula over its parameters, in declared order; each parameter is at most kMaxCount.
using Formula = std::uint64_t (*)(std::span<const std::uint64_t>);

// The count a formula gives, with every parameter clamped to kMaxCount first (every formula
// grows with each parameter and is at least as large as each, so clamping changes no result
// below the saturation point) and the result saturated at kMaxCount.
std::uint32_t evaluate(Formula formula, std::span<const std::uint64_t> params);

// The formula of the named calculator ("calculate_rsi_warmup", ...), or nullptr.
Formula calculator_formula(std::string_view function_name);

// The dispatcher: `lowered_name` is the indicator name after lower-casing; `params` the
// normalised parameter object, or nullptr when there is none. A parameter counts only when it
// is a non-negative integer; an unknown name yields 2 x period.
std::uint32_t indicator_warmup(std::string_view lowered_name, const json::Object* params);

// Python functions. Every calculator with parameters: the formula is found by the function's own name, and the
// parameters are those of its signature, each an unsigned 32-bit integer.
PyObject* py_calculator(Call& c);
PyObject* py_calculate_accumulation_distribution_warmup();
PyObject* py_calculate_parabolic_sar_warmup();
// calculate_indicator_warmup(indicator_type, params=None) -> {"warmup_period": n}.
PyObject* py_calculate_indicator_warmup(Call& c);

}  // namespace hexlorin::warmup
