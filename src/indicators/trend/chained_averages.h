#pragma once
// Averages chained onto their own output: double and triple exponential moving averages
// (DEMA, TEMA), the triangular moving average (TMA), TRIX (one-bar rate of change of a triple
// EMA) and the mass index (moving sum of a single over a double EMA of the high-low range).
#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/primitives.h"

namespace indicators_core::trend {

namespace chained {
// A step applied to a series that begins with NaN (an earlier average's warm-up): NaN up to the
// first non-NaN position f, then the primitive over x[f ...]; all NaN when x holds no number.
Series ema_from_first_number(View x, std::size_t period);
Series moving_sum_from_first_number(View x, std::size_t period);
}  // namespace chained

// DEMA, TEMA, TMA and TRIX fail on period 0, then on any non-finite value. A period too long
// for the input gives NaN positions, possibly all. Each `_into` form writes the same series
// into a caller buffer of values.size() values (dropped when it fails).
namespace dema {
// period absent: 12; 2 x EMA - EMA(EMA); first number at position 2p-2.
error::SeriesResult dema(View values, std::optional<std::uint32_t> period = std::nullopt);
error::Result<void> dema_into(View values, std::optional<std::uint32_t> period, double* out);
}  // namespace dema
namespace tema {
// period absent: 2; (3 x e1 - 3 x e2) + e3; first number at position 3p-3.
error::SeriesResult tema(View values, std::optional<std::uint32_t> period = std::nullopt);
error::Result<void> tema_into(View values, std::optional<std::uint32_t> period, double* out);
}  // namespace tema
namespace tma {
// period absent: 4; SMA over p - p/2 of the SMA over p/2 + 1; first number at position p-1.
error::SeriesResult tma(View values, std::optional<std::uint32_t> period = std::nullopt);
error::Result<void> tma_into(View values, std::optional<std::uint32_t> period, double* out);
}  // namespace tma
namespace trix {
// period absent: 4; (e3[i] - e3[i-1]) / e3[i-1] as a fraction, 0.0 where e3[i-1] is 0;
// first number at position 3p-2.
error::SeriesResult trix(View values, std::optional<std::uint32_t> period = std::nullopt);
error::Result<void> trix_into(View values, std::optional<std::uint32_t> period, double* out);
}  // namespace trix
namespace mass_index {
// ema_period absent: 9, mi_period absent: 25. Fails on lows of another length than highs,
// then on ema_period 0; mi_period is not tested and non-finite input is accepted.
error::SeriesResult mass_index(View highs, View lows, std::optional<std::uint32_t> ema_period = std::nullopt,
                               std::optional<std::uint32_t> mi_period = std::nullopt);
// The same with the periods given (ema_period not 0), into a buffer of highs.size() values.
void mass_index_into(View highs, View lows, std::size_t ema_period, std::size_t mi_period, double* out);
}  // namespace mass_index

}  // namespace indicators_core::trend
