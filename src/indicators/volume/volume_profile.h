#pragma once
// Volume profile: the volume of a whole series spread over equal-width price bins between the
// lowest low and the highest high, with three prices of the distribution.
#include <cstdint>
#include <vector>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::volume::volume_profile {

struct VolumeProfileResult {
    std::vector<double> price_levels;  // lower edge of each bin
    std::vector<double> volumes;       // volume assigned to each bin
    double point_of_control = 0.0;     // first bin above a running maximum from 0.0
    double high_volume_node = 0.0;     // first largest bin
    double low_volume_node = 0.0;      // first smallest bin
    static constexpr auto json_table() {
        return json::table<VolumeProfileResult>("VolumeProfileResult",
                                                {{"price_levels", &VolumeProfileResult::price_levels},
                                                 {"volumes", &VolumeProfileResult::volumes},
                                                 {"point_of_control", &VolumeProfileResult::point_of_control},
                                                 {"high_volume_node", &VolumeProfileResult::high_volume_node},
                                                 {"low_volume_node", &VolumeProfileResult::low_volume_node}});
    }
};

// Each bar shares its volume equally over the bins from its low's to its high's (bin indexes
// capped to the range first, so the shares sum to the volume; a low above its high in a
// higher bin adds nothing). A flat range is one level holding the total volume. Empty input,
// a bin count of 0 over a range that is not flat, and lows or volumes shorter than highs all
// give the empty profile (no levels, nodes 0.0). A bin count too large for memory throws
// std::bad_alloc.
VolumeProfileResult volume_profile(View highs, View lows, View volumes, std::uint32_t bins);

}  // namespace indicators_core::volume::volume_profile
