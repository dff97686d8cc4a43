#pragma once
// Value-when: for every bar, the source value at the m-th most recent bar (the bar itself
// included) whose condition was met.
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::shared::value_when {

struct ValueWhenConfig {
    std::optional<std::uint32_t> occurrence;  // 1 = the most recent met bar; absent: 1
    static constexpr auto json_table() {
        return json::table<ValueWhenConfig>("ValueWhenConfig", {{"occurrence", &ValueWhenConfig::occurrence}});
    }
};

// A condition is met when it is not equal to 0.0 (NaN is met, -0.0 is not). NaN where fewer
// than m bars up to and including bar i are met, and everywhere for occurrence 0. The source
// value is taken unchanged. Reads both series over the length of `condition`; `source` must
// hold at least as many values.
Series value_when(View condition, View source, const std::optional<ValueWhenConfig>& config = std::nullopt);

}  // namespace indicators_core::shared::value_when
