/*
 * Declares the triangle breakout configuration, four optional fields keyed for JSON by json_table,
 * and the run, defaults, schema and descriptor entry points defined in the source file.
 */
#pragma once
// Triangle breakout: the triangle detector's breakout marks as buy and sell signals.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct TriangleConfig {
    // The trailing numbers are the values defaults() returns in the source file; keep both in
    // step.
    std::optional<std::uint32_t> min_points;       // 4
    std::optional<double> slope_tolerance;         // 0.01
    // Consumed by frame::run_single in the source file, not by the detector.
    std::optional<std::uint32_t> min_data_length;  // 20
    std::optional<double> angle_tolerance;         // 0.001

    // Field names and JSON keys differ in case; the source file's bounds table uses the camelCase
    // keys.
    static constexpr auto json_table() {
        return json::table<TriangleConfig>("TriangleConfig", {{"minPoints", &TriangleConfig::min_points},
                                                              {"slopeTolerance", &TriangleConfig::slope_tolerance},
                                                              {"minDataLength", &TriangleConfig::min_data_length},
                                                              {"angleTolerance", &TriangleConfig::angle_tolerance}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::patterns::triangle {

error::Result<registry::Signals> triangle_strategy_wrapped(const registry::StrategyInput& input,
                                                           std::optional<json::Json> config);
json::Json triangle_strategy_defaults();
std::string_view triangle_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::patterns::triangle
