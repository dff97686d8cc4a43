#pragma once
// SMA-VWAP crossover: a buy where a short simple average of the closes crosses above the
// volume-weighted average price, a sell where it crosses below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.h"
#include "json/record.h"
#include "strategies/registry.h"

namespace strategies_core::types::configs {

struct SmaVwapCrossoverConfig {
    std::optional<std::uint32_t> smaPeriod;      // default 3
    std::optional<std::uint32_t> vwapPeriod;     // rolling VWAP window and part of the warm-up; default 14
    std::optional<std::string> priceSource;      // exactly "hlc3" for the typical price, else the close; default "hlc3"
    std::optional<bool> anchored;                // VWAP per session instead of rolling; default true
    std::optional<std::uint32_t> sessionLength;  // bars per session, 0 = one session; default 1440
    static constexpr auto json_table() {
        using R = SmaVwapCrossoverConfig;
        return json::table<R>("SmaVwapCrossoverConfig", {{"smaPeriod", &R::smaPeriod},
                                                         {"vwapPeriod", &R::vwapPeriod},
                                                         {"priceSource", &R::priceSource},
                                                         {"anchored", &R::anchored},
                                                         {"sessionLength", &R::sessionLength}});
    }
};

}  // namespace strategies_core::types::configs

namespace strategies_core::trend::sma_vwap_crossover {

// Reads closes, highs, lows and volumes (closes in place of an absent one); a supplied series
// whose length differs from the closes' is refused.
error::Result<registry::Signals> sma_vwap_crossover_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config);
json::Json sma_vwap_crossover_strategy_defaults();
std::string_view sma_vwap_crossover_strategy_params_schema();

extern const registry::StrategyDescriptor DESCRIPTOR;

}  // namespace strategies_core::trend::sma_vwap_crossover
