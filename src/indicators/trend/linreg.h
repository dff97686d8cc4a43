#pragma once
// Rolling least-squares line. The horizontal axis counts bars back from the newest value of
// the window (newest x = 0, oldest x = period-1); the reported value is the line at
// x = period-1-offset, so offset 0 reports the fitted oldest bar and offset period-1 the
// fitted newest bar.
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::trend::linreg {

struct LinRegConfig {
    std::optional<std::uint32_t> period;  // window length; absent: 14
    std::optional<std::uint32_t> offset;  // selects the reported position; absent: 0
    static constexpr auto json_table() {
        return json::table<LinRegConfig>("LinRegConfig",
                                         {{"period", &LinRegConfig::period}, {"offset", &LinRegConfig::offset}});
    }
};

// NaN before position period-1 (everywhere for period 1 or an input shorter than the period).
// An offset above period-1 extrapolates the line past the newest bar of the window.
// Fails on period 0, then on any non-finite value.
error::SeriesResult linreg(View values, const std::optional<LinRegConfig>& config = std::nullopt);
// The same written into a caller buffer of values.size() values (dropped when it fails).
error::Result<void> linreg_into(View values, const std::optional<LinRegConfig>& config, double* out);

}  // namespace indicators_core::trend::linreg
