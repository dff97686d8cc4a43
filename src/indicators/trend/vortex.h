#pragma once
// Vortex indicator: the positive and negative vortex movements summed over a window and
// divided by the summed true range.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::vortex {

struct VortexResult {
    Series plus;   // VI+
    Series minus;  // VI-

    static constexpr auto json_table() {
        return json::table<VortexResult>("VortexResult",
                                         {{"plus", &VortexResult::plus}, {"minus", &VortexResult::minus}});
    }
};

// Windows cover the last `period` bars (all bars so far at the start; no warm-up); period
// absent: 14. Both lines are 0 where the window's true ranges sum to 0 (period 0 included).
// Fails on an empty series ("Arrays cannot be empty"), then on unequal lengths.
error::Result<VortexResult> vortex(View highs, View lows, View closes,
                                   std::optional<std::uint32_t> period = std::nullopt);

}  // namespace indicators_core::trend::vortex
