#pragma once
// Stochastic oscillator: where the close stands in the high-low range of the last k bars (%K,
// 0 to 100), and the simple moving average of %K over d values (%D).
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::stochastic_oscillator {

struct StochConfig {
    std::optional<std::uint32_t> k_period;  // %K window; absent or 0: 14
    std::optional<std::uint32_t> d_period;  // %D window; absent or 0: 3

    static constexpr auto json_table() {
        return json::table<StochConfig>("StochConfig",
                                        {{"kPeriod", &StochConfig::k_period}, {"dPeriod", &StochConfig::d_period}});
    }
};

struct StochResult {
    Series k;
    Series d;

    static constexpr auto json_table() {
        return json::table<StochResult>("StochResult", {{"k", &StochResult::k}, {"d", &StochResult::d}});
    }
};

// Never fails. %K waits for full windows: NaN at positions 0 to k - 2, and wherever the range
// (highest high minus lowest low, NaN values of the window passed over) is not above 1e-10,
// including a window whose highs or lows are all NaN. %D is NaN until k + d - 2 and wherever
// its window of %K values holds a NaN. Series of unequal length give two empty series.
StochResult stochastic_oscillator(View highs, View lows, View closes,
                                  const std::optional<StochConfig>& config = std::nullopt);
// The same two series written into caller buffers of highs.size() values each; the three
// series must have one length.
void stochastic_oscillator_into(View highs, View lows, View closes, const std::optional<StochConfig>& config, double* k,
                                double* d);

}  // namespace indicators_core::momentum::stochastic_oscillator
