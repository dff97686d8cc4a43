/*
 * Ranks a series once by sorting its distinct non-NaN values, then keeps a window as a Fenwick
 * tree of counts per rank; count_at_or_below sums a prefix, and kth descends the tree bit by bit
 * starting from top_bit_.
 */
#include "indicators/shared/window_ranks.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace indicators_core::shared::window_ranks {

namespace {

// Key whose unsigned order is the IEEE 754 total order of the doubles.
std::uint64_t total_order_key(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    // Negatives have every bit flipped, so larger magnitudes sort lower; the rest get the sign bit
    // set, so they sort above all negatives.
    return bits >> 63 ? ~bits : bits | (std::uint64_t{1} << 63);
}

}  // namespace

WindowRanks::WindowRanks(View values, bool zeros_alike) : rank_(values.size(), 0) {
    std::vector<std::uint64_t> keys;
    keys.reserve(values.size());
    // With zeros_alike, -0.0 == 0.0 holds, so both zeros share one key.
    auto key_of = [&](double x) { return total_order_key(zeros_alike && x == 0.0 ? 0.0 : x); };
    for (double x : values)
        if (!std::isnan(x)) keys.push_back(key_of(x));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    sorted_.reserve(keys.size());
    for (std::uint64_t k : keys) sorted_.push_back(std::bit_cast<double>(k >> 63 ? k ^ (std::uint64_t{1} << 63) : ~k));
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!std::isnan(values[i]))
            rank_[i] =
                static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), key_of(values[i])) - keys.begin());
    tree_.assign(keys.size() + 1, 0);
    top_bit_ = keys.empty() ? 0 : std::bit_floor(keys.size());
}

void WindowRanks::add(std::size_t rank, std::int64_t delta) {
    for (std::size_t j = rank + 1; j < tree_.size(); j += j & (~j + 1)) tree_[j] += delta;
}

std::int64_t WindowRanks::count_at_or_below(std::size_t i) const {
    std::int64_t count = 0;
    for (std::size_t j = rank_[i] + 1; j > 0; j -= j & (~j + 1)) count += tree_[j];
    return count;
}

double WindowRanks::kth(std::int64_t k) const {
    // Descend the tree: the largest prefix holding at most k values ends just before the
    // rank of the k-th smallest.
    std::size_t pos = 0;
    for (std::size_t step = top_bit_; step > 0; step >>= 1) {
        // Example: window counts 1, 0, 2 over ranks 0, 1, 2 and k = 1: the prefix up to rank 1
        // holds 1, so pos ends at 2 and the value of rank 2 is returned.
        if (pos + step < tree_.size() && tree_[pos + step] <= k) {
            pos += step;
            k -= tree_[pos];
        }
    }
    return sorted_[pos];
}

}  // namespace indicators_core::shared::window_ranks
