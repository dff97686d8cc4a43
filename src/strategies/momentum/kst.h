#pragma once
// KST trend: a buy where the KST line crosses above its signal line, a sell where it crosses
// below.
#include <cstdint>
#include <optional>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

// The strategy record: the four rate-of-change distances and the signal window (the smoothing
// windows are fixed).
struct KSTConfig {
    std::optional<std::uint32_t> roc1Period;
    std::optional<std::uint32_t> roc2Period;
    std::optional<std::uint32_t> roc3Period;
    std::optional<std::uint32_t> roc4Period;
    std::optional<std::uint32_t> signalPeriod;

    static constexpr auto json_table() {
        using C = KSTConfig;
        return json::table<C>("KSTConfig", {{"roc1Period", &C::roc1Period},
                                            {"roc2Period", &C::roc2Period},
                                            {"roc3Period", &C::roc3Period},
                                            {"roc4Period", &C::roc4Period},
                                            {"signalPeriod", &C::signalPeriod}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::momentum::kst {

// Every period 2 to 100 on every run; needs roc4Period + signalPeriod closes, and bars before
// that give 0. One signal per close.
error::Result<registry::Signals> kst_strategy_wrapped(const registry::StrategyInput& input,
                                                      std::optional<json::Json> config);
json::Json kst_strategy_defaults();
std::string_view kst_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::momentum::kst
