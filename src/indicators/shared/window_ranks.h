#pragma once
// Order statistics of a sliding window: the values of a series are ranked once (a sort of the
// whole series), and a window is a Fenwick tree of counts over those ranks, so entering,
// leaving, counting the values at or below one and finding the k-th smallest each cost
// O(log n) instead of a fresh sort or scan per window.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "indicators/primitives.h"

namespace indicators_core::shared::window_ranks {

class WindowRanks {
public:
    // Ranks the given values by the IEEE 754 total order (-0.0 before +0.0), or numerically
    // (-0.0 and +0.0 one value) when `zeros_alike`. NaN values get no rank and must never
    // enter the window.
    WindowRanks(View values, bool zeros_alike);

    void enter(std::size_t i) { add(rank_[i], 1); }
    void leave(std::size_t i) { add(rank_[i], -1); }
    // How many values in the window are at or below values[i] in the chosen order.
    std::int64_t count_at_or_below(std::size_t i) const;
    // The k-th smallest value of the window (k from 0), exactly as it was given.
    double kth(std::int64_t k) const;

private:
    void add(std::size_t rank, std::int64_t delta);
    std::vector<double> sorted_;      // distinct values, in the chosen order
    std::vector<std::size_t> rank_;   // position of each input value in sorted_
    std::vector<std::int64_t> tree_;  // Fenwick tree of counts, 1-based
    std::size_t top_bit_ = 0;
};

}  // namespace indicators_core::shared::window_ranks
