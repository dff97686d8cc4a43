#pragma once
// Series primitives shared by every indicator and strategy. They never fail: callers check
// their arguments first; what they return for a zero period, a period longer than the series
// and NaN input is part of their contract.
#include <cstddef>
#include <span>
#include <vector>

namespace indicators_core {

using Series = std::vector<double>;
using View = std::span<const double>;

namespace internal {
namespace sma { Series sma_internal(View values, std::size_t period); }
namespace ema { Series ema_internal(View values, std::size_t period); }
namespace smma { Series smma_internal(View values, std::size_t period); }
namespace moving_std { Series std_dev_internal(View values, std::size_t period); }
namespace moving_sum { Series moving_sum_internal(View values, std::size_t period); }
namespace true_range { Series tr_internal(View highs, View lows, View closes); }
}  // namespace internal

namespace trend {
namespace rma { Series rma_internal(View values, std::size_t period); }
namespace wma { Series wma_internal(View values, std::size_t period); }
namespace moving_max { Series moving_max_internal(View values, std::size_t period); }
namespace moving_min { Series moving_min_internal(View values, std::size_t period); }
namespace kaufman_efficiency_ratio { Series er_internal(View values, std::size_t period); }
}  // namespace trend

namespace utils::rolling { Series rolling_max(View values, std::size_t period); }

// First position holding NaN or an infinity, or values.size() when every value is finite.
std::size_t first_non_finite(View values);

}  // namespace indicators_core
