#include "indicators/patterns/island_reversal.h"

#include <optional>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::island_reversal {

namespace {

struct Gap {
    std::int64_t bar;
    double reference;  // gap up: the low of the bar before it; gap down: that bar's high
};

}  // namespace

error::SeriesResult island_reversal(View opens, View highs, View lows, View closes, std::uint32_t min_bars,
                                    std::uint32_t max_bars) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const std::size_t n = closes.size();
    Series pattern(n, 0.0);
    if (n < 3) return pattern;
    // Island lengths are signed: a bar gapping both ways meets its own gap with length -1.
    const auto fits = [&](std::int64_t length) {
        return std::int64_t{min_bars} <= length && length <= std::int64_t{max_bars};
    };
    std::optional<Gap> up, down;
    for (std::size_t j = 1; j < n; ++j) {
        const auto bar = static_cast<std::int64_t>(j);
        if (lows[j - 1] > highs[j]) {
            if (up && fits(bar - up->bar - 1) && up->reference > highs[j]) pattern[j] = -1.0;
            down = Gap{bar, highs[j - 1]};
        }
        if (lows[j] > highs[j - 1]) {
            if (down && fits(bar - down->bar - 1) && lows[j] > down->reference) pattern[j] = 1.0;
            up = Gap{bar, lows[j - 1]};
        }
    }
    return pattern;
}

}  // namespace indicators_core::patterns::island_reversal
