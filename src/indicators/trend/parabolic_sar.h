#pragma once
// Parabolic stop-and-reverse: a trailing stop that accelerates towards price while the trend
// makes new extremes, with the trend direction of every bar.
#include <cstdint>
#include <optional>
#include <vector>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::parabolic_sar {

struct PSARConfig {
    std::optional<double> step;  // acceleration increment and starting acceleration; absent: 0.02
    std::optional<double> max;   // acceleration limit; absent: 0.2

    static constexpr auto json_table() {
        return json::table<PSARConfig>("PSARConfig", {{"step", &PSARConfig::step}, {"max", &PSARConfig::max}});
    }
};

struct PSARResult {
    std::vector<std::int32_t> trends;  // -1 falling (stop above price), 1 rising
    Series psar_result;                // the stop level of every bar

    static constexpr auto json_table() {
        return json::table<PSARResult>("PSARResult",
                                       {{"trends", &PSARResult::trends}, {"psar_result", &PSARResult::psar_result}});
    }
};

// The run starts falling at bar 0 with the stop at high[0]. No range is enforced on the
// configuration. Fails only on unequal lengths.
error::Result<PSARResult> parabolic_sar(View highs, View lows, View closes,
                                        const std::optional<PSARConfig>& config = std::nullopt);
// The same written into two caller buffers of highs.size() values each, in the result's
// field order: the trends as the whole numbers -1.0 and 1.0, then the stops. Nothing is
// written when it fails.
error::Result<void> parabolic_sar_into(View highs, View lows, View closes, const std::optional<PSARConfig>& config,
                                       double* trends, double* stops);

}  // namespace indicators_core::trend::parabolic_sar
