#include "indicators/volume/volume_surge.h"

#include <cmath>

namespace indicators_core::volume::volume_surge {

std::vector<bool> volume_surge(View volumes, const std::optional<VolumeSurgeConfig>& config) {
    const std::size_t period = config && config->period ? *config->period : 20;
    const double multiplier = config && config->multiplier ? *config->multiplier : 2.0;
    const std::size_t n = volumes.size();
    if (n < period) return {};
    const Series base = internal::sma::sma_internal(volumes, period);
    std::vector<bool> flags(n, false);
    // The running sum behind the baseline can leave rounding residue (of either sign) over a
    // window of zero volumes; such a window averages exactly 0, so it is counted here and a
    // zero-volume bar is never flagged against a negative residue.
    std::size_t zeros = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (volumes[i] == 0.0) ++zeros;
        if (period > 0 && i >= period && volumes[i - period] == 0.0) --zeros;
        if (std::isnan(base[i])) continue;
        const double baseline = zeros == period ? 0.0 : base[i];
        flags[i] = volumes[i] > baseline * multiplier;
    }
    return flags;
}

}  // namespace indicators_core::volume::volume_surge
