#include "indicators/momentum/larsson.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace indicators_core::momentum::larsson {
namespace {

constexpr std::size_t kPeriods[4] = {15, 19, 25, 29};

}  // namespace

const char* to_text(LarssonSignal s) {
    switch (s) {
        case LarssonSignal::P1: return "P1";
        case LarssonSignal::P2: return "P2";
        case LarssonSignal::P3: return "P3";
    }
    return "P1";
}

LarssonResult larsson(View highs, View lows) {
    const std::size_t n = highs.size();
    const std::size_t known = std::min(n, lows.size());
    Series median(n, std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < known; ++i) median[i] = (highs[i] + lows[i]) * 0.5;

    Series lines[4];
    for (std::size_t k = 0; k < 4; ++k) lines[k] = internal::smma::smma_internal(median, kPeriods[k]);

    // A constant stretch from the first bar: every line there is the price itself. The seed's
    // sum and each step's division would otherwise leave a different rounding on each line, and
    // the state of a flat price would depend on it.
    // Past the stretch each line goes on from the exact price by the same recursion,
    // (previous * (period - 1) + price) / period.
    std::size_t flat = 0;
    while (flat < n && median[flat] == median[0]) ++flat;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t p = kPeriods[k];
        if (flat < p) continue;  // no line value inside the stretch
        Series& line = lines[k];
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(p - 1), line.begin() + static_cast<std::ptrdiff_t>(flat),
                  median[0]);
        const double pd = static_cast<double>(p), pm1 = static_cast<double>(p - 1);
        for (std::size_t i = flat; i < n; ++i) line[i] = (line[i - 1] * pm1 + median[i]) / pd;
    }

    const Series &a15 = lines[0], &a19 = lines[1], &a25 = lines[2], &a29 = lines[3];
    std::vector<LarssonSignal> signal(n, LarssonSignal::P1);
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isnan(a15[i]) || std::isnan(a19[i]) || std::isnan(a25[i]) || std::isnan(a29[i])) continue;
        const int holding = (a15[i] < a19[i]) + (a15[i] < a29[i]) + (a25[i] < a29[i]);
        signal[i] = holding == 3 ? LarssonSignal::P3 : holding == 0 ? LarssonSignal::P1 : LarssonSignal::P2;
    }
    return {std::move(lines[0]), std::move(lines[3]), std::move(signal)};
}

}  // namespace indicators_core::momentum::larsson
