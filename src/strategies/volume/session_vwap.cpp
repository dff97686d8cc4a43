/*
 * Computes the session VWAP that the VWAP strategies read. It runs the indicator anchored to
 * 1440-bar sessions on the hlc3 price, then sets to NaN each bar whose session volume so far is
 * exactly zero.
 */
#include "strategies/volume/session_vwap.h"

#include <limits>
#include <string>

#include "indicators/volume/vwap.h"

namespace strategies_core::volume::session_vwap {

std::vector<double> session_vwap(std::span<const double> highs, std::span<const double> lows,
                                 std::span<const double> closes, std::span<const double> volumes,
                                 std::uint32_t period) {
    namespace vwap = indicators_core::volume::vwap;
    auto values = vwap::vwap(
        highs, lows, closes, volumes,
        vwap::VWAPConfig{
            .period = period, .priceSource = std::string("hlc3"), .anchored = true, .sessionLength = kSessionLength});
    // The session volume as the indicator forms it: whole-series running total less the total
    // at the session's start.
    double total = 0.0, start = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Bars 0, 1440, 2880 and so on open a session, so start holds the running total from
        // before the session's first bar.
        if (i % kSessionLength == 0) start = total;
        total = total + volumes[i];
        if (total - start == 0.0) values[i] = std::numeric_limits<double>::quiet_NaN();
    }
    return values;
}

}  // namespace strategies_core::volume::session_vwap
