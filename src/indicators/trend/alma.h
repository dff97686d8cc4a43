#pragma once
// Arnaud Legoux moving average: window weights follow a Gaussian bell centred at a chosen
// point of the window, so the average can lean towards the newest values.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::alma {

struct ALMAConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 9
    std::optional<double> offset;         // bell centre as a fraction of the window; absent: 0.85
    std::optional<double> sigma;          // bell width is period / sigma; absent: 6.0
    static constexpr auto json_table() {
        return json::table<ALMAConfig>(
            "ALMAConfig",
            {{"period", &ALMAConfig::period}, {"offset", &ALMAConfig::offset}, {"sigma", &ALMAConfig::sigma}});
    }
};

// NaN before position period-1; an input shorter than the period gives all NaN.
// Fails on period 0, then on any non-finite value.
error::SeriesResult alma(View values, const std::optional<ALMAConfig>& config = std::nullopt);

}  // namespace indicators_core::trend::alma
