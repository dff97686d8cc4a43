#include "indicators/volume/money_flow_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "indicators/internal/clones.h"
#include "indicators/trend/typical_price.h"

namespace indicators_core::volume::mfi {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();

// One side's flow over the window: the running sum as it is kept, and how many of the window's
// flows are not exactly zero. The running sum can keep rounding residue after non-zero flows
// have left (0.1 + 0.2 - 0.1 - 0.2 is not 0); a window of zero flows alone sums to exactly 0.
struct SideSum {
    double sum = 0.0;
    std::size_t nonzero = 0;

    void enter(double x) {
        sum = sum + x;
        nonzero += x != 0.0;
    }
    void leave(double x) {
        sum = sum - x;
        nonzero -= x != 0.0;
    }
    // A NaN that entered the running sum stays there (the sum never recovers from it).
    double value() const { return nonzero == 0 && !std::isnan(sum) ? 0.0 : sum; }
};

// The ratio r of bar i such that 100 - 100 / (r + 1) is the bar's value: P / N while N is not 0
// (a NaN N included); for N == 0 an infinite r gives exactly 100 (P not 0, NaN included) and
// r = 0 exactly 0 (P == 0 as well).
double ratio_of(double p, double n) {
    if (n != 0.0) return p / n;
    return p != 0.0 ? Inf : 0.0;
}

HEXLORIN_CLONES void typical_prices(const double* __restrict h, const double* __restrict l, const double* __restrict c,
                                    std::size_t n, double* __restrict out) {
    for (std::size_t i = 0; i < n; ++i) out[i] = trend::typical_price::typical_price_of(h[i], l[i], c[i]);
}

HEXLORIN_CLONES void ratios_to_index(double* r, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) r[i] = 100.0 - 100.0 / (r[i] + 1.0);
}

// The flow of a bar split by its direction without a branch (typical prices move
// unpredictably): the whole flow on one side, +0.0 on the other.
struct Flows {
    double positive, negative;

    static Flows split(double flow, bool rose) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(flow);
        const std::uint64_t keep = std::uint64_t{0} - static_cast<std::uint64_t>(rose);  // all ones when rose
        return {std::bit_cast<double>(bits & keep), std::bit_cast<double>(bits & ~keep)};
    }
};

// Typical prices in `tp_then_ratio` become the ratios: each bar's typical price is read before
// its ratio is written. Requires n >= 1.
void flow_ratios(const double* v, std::size_t n, std::size_t p, double* tp_then_ratio) {
    SideSum pos, neg;
    // Bar 0 counts as positive flow; later bars by tp >= previous tp (a NaN on either side
    // counts as a fall).
    double prev_tp = tp_then_ratio[0];
    const Flows first = Flows::split(prev_tp * v[0], true);
    if (p == 0) {
        // An empty window: each flow enters and leaves on its own bar.
        Flows f = first;
        for (std::size_t i = 0;;) {
            pos.enter(f.positive);
            neg.enter(f.negative);
            pos.leave(f.positive);
            neg.leave(f.negative);
            tp_then_ratio[i] = ratio_of(pos.value(), neg.value());
            if (++i == n) return;
            const double tp = tp_then_ratio[i];
            f = Flows::split(tp * v[i], tp >= prev_tp);
            prev_tp = tp;
        }
    }
    // The flows of the last min(p, n) bars, oldest at `slot` once the ring is full: the flow
    // leaving the window at bar i is the one bar i - p wrote there.
    std::vector<Flows> ring(std::min(p, n));
    pos.enter(first.positive);
    neg.enter(first.negative);
    ring[0] = first;
    tp_then_ratio[0] = ratio_of(pos.value(), neg.value());
    std::size_t slot = ring.size() == 1 ? 0 : 1;
    for (std::size_t i = 1; i < n; ++i) {
        const double tp = tp_then_ratio[i];
        const Flows entering = Flows::split(tp * v[i], tp >= prev_tp);
        pos.enter(entering.positive);
        neg.enter(entering.negative);
        if (i >= p) {
            pos.leave(ring[slot].positive);
            neg.leave(ring[slot].negative);
        }
        ring[slot] = entering;
        slot = slot + 1 == ring.size() ? 0 : slot + 1;
        tp_then_ratio[i] = ratio_of(pos.value(), neg.value());
        prev_tp = tp;
    }
}

}  // namespace

bool mfi_into(View highs, View lows, View closes, View volumes, const std::optional<MFIConfig>& config, double* out) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return false;
    if (n == 0) return true;
    const std::size_t p = config ? config->period.value_or(14) : 14;
    // Three passes through `out`: typical prices, flow ratios (the running sums, in bar order),
    // then the index; the first and last run on whole vectors.
    typical_prices(highs.data(), lows.data(), closes.data(), n, out);
    flow_ratios(volumes.data(), n, p, out);
    ratios_to_index(out, n);
    return true;
}

Series mfi(View highs, View lows, View closes, View volumes, const std::optional<MFIConfig>& config) {
    const std::size_t n = highs.size();
    if (lows.size() != n || closes.size() != n || volumes.size() != n) return {};
    Series out(n);
    mfi_into(highs, lows, closes, volumes, config, out.data());
    return out;
}

}  // namespace indicators_core::volume::mfi
