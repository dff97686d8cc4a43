#include "indicators/patterns/elliott_wave.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

#include "indicators/patterns/helpers.h"
#include "indicators/utils/equal_lengths.h"

namespace indicators_core::patterns::elliott_wave {

namespace {

using helpers::BreakoutScan;
using helpers::Indices;

constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();

// For each gap between consecutive `bounds`, the pivot of `inner` strictly inside it with the
// highest value (the later one among equals) or, when `lowest`, the lowest value (the earlier
// one among equals); kNone where the gap holds no pivot with a value. Every question the passes
// ask about "the extreme pivot between" is about two consecutive pivots of the other kind, so
// the gaps are disjoint and one walk over both lists answers them all.
std::vector<std::uint64_t> extreme_between(const Indices& bounds, const Indices& inner, View v, bool lowest) {
    std::vector<std::uint64_t> best(bounds.size() < 2 ? 0 : bounds.size() - 1, kNone);
    std::size_t j = 0;
    for (std::size_t g = 0; g < best.size(); ++g) {
        while (j < inner.size() && inner[j] <= bounds[g]) ++j;
        for (; j < inner.size() && inner[j] < bounds[g + 1]; ++j) {
            const double x = v[inner[j]];
            if (std::isnan(x)) continue;  // missing data is no pivot value
            const std::uint64_t b = best[g];
            if (b == kNone || (lowest ? x < v[b] : x >= v[b])) best[g] = inner[j];
        }
    }
    return best;
}

// For each pivot of `of`, the latest pivot of `before` with a smaller index, or kNone.
std::vector<std::uint64_t> last_before(const Indices& of, const Indices& before) {
    std::vector<std::uint64_t> out(of.size(), kNone);
    std::size_t j = 0;
    for (std::size_t k = 0; k < of.size(); ++k) {
        while (j < before.size() && before[j] < of[k]) ++j;
        if (j > 0) out[k] = before[j - 1];
    }
    return out;
}

// Each consecutive pair at least `s` bars apart (the indices ascend).
bool separated(std::uint64_t s, std::initializer_list<std::uint64_t> pivots) {
    const std::uint64_t* p = pivots.begin();
    for (std::size_t i = 1; i < pivots.size(); ++i)
        if (p[i] - p[i - 1] < s) return false;
    return true;
}

// lo <= x <= hi; a NaN ratio fails.
bool within(double x, double lo, double hi) { return lo <= x && x <= hi; }

// The first close from bar `from` on beyond `level` receives `mark`; none, no mark. The scan
// over the closes is built on the first structure that needs it: most series hold none.
struct Confirm {
    View closes;
    bool below;
    std::optional<BreakoutScan> scan;

    void operator()(std::uint64_t from, double level, double mark, Series& out) {
        if (!scan) scan.emplace(closes, below);
        const std::size_t j = scan->first_beyond(from, level);
        if (j < out.size()) out[j] = mark;
    }
};

}  // namespace

error::SeriesResult elliott_wave(View opens, View highs, View lows, View closes,
                                 std::optional<double> wave2_retracement, std::optional<double> wave4_retracement,
                                 std::optional<double> wave3_min_extension,
                                 std::optional<std::uint32_t> min_wave_separation,
                                 std::optional<std::uint32_t> lookaround, std::optional<double> retracement_tolerance) {
    if (auto e = utils::length_mismatch({opens, highs, lows, closes})) return std::unexpected(*e);
    const double w2 = wave2_retracement.value_or(0.618);
    const double w4 = wave4_retracement.value_or(0.382);
    const double extension = wave3_min_extension.value_or(1.618);
    const std::uint64_t s = min_wave_separation.value_or(5);
    const std::uint32_t k = lookaround.value_or(2);
    const double tol = retracement_tolerance.value_or(0.1);

    const std::size_t n = opens.size();
    Series out(n, 0.0);
    if (n < 20) return out;
    const Indices P = helpers::find_peaks_internal(highs, k);
    const Indices T = helpers::find_troughs_internal(lows, k);
    if (P.size() < 2 || T.size() < 2) return out;

    const View h = highs, l = lows;
    // peak_in[g]: highest peak between T[g] and T[g+1]; trough_in[g]: lowest trough between
    // P[g] and P[g+1].
    const std::vector<std::uint64_t> peak_in = extreme_between(T, P, h, false);
    const std::vector<std::uint64_t> trough_in = extreme_between(P, T, l, true);
    Confirm above{closes, false, std::nullopt}, below{closes, true, std::nullopt};
    const double w2_lo = w2 * (1 - tol), w2_hi = w2 * (1 + tol);
    const double w4_lo = w4 * (1 - tol), w4_hi = w4 * (1 + tol);
    // The wave-2 setups use the classic 0.618 whatever the impulse's retracement parameter.
    const double setup_lo = 0.618 * (1 - tol), setup_hi = 1 + tol;

    // Bullish impulse: rising troughs t0 < t2 < t4 with the highest peaks p1, p3 between them.
    for (std::size_t g = 0; g + 2 < T.size(); ++g) {
        const std::uint64_t t0 = T[g], t2 = T[g + 1], t4 = T[g + 2], p1 = peak_in[g], p3 = peak_in[g + 1];
        if (p1 == kNone || p3 == kNone || !separated(s, {t0, p1, t2, p3, t4})) continue;
        if (!(h[p1] < h[p3] && l[t0] < l[t2] && l[t2] < l[t4])) continue;
        const double wave1 = h[p1] - l[t0], wave3 = h[p3] - l[t2];
        if (!(wave1 > 0 && wave3 > 0)) continue;
        if (!within((h[p1] - l[t2]) / wave1, w2_lo, w2_hi) || !within((h[p3] - l[t4]) / wave3, w4_lo, w4_hi) ||
            !(wave3 / wave1 >= extension))
            continue;
        above(t4 + 1, h[p1], 1.0, out);
    }

    // Bearish impulse: falling peaks p0 > p2 > p4 with the lowest troughs t1, t3 between them.
    for (std::size_t g = 0; g + 2 < P.size(); ++g) {
        const std::uint64_t p0 = P[g], p2 = P[g + 1], p4 = P[g + 2], t1 = trough_in[g], t3 = trough_in[g + 1];
        if (t1 == kNone || t3 == kNone || !separated(s, {p0, t1, p2, t3, p4})) continue;
        if (!(l[t3] < l[t1] && h[p2] < h[p0] && h[p4] < h[p2])) continue;
        const double wave1 = h[p0] - l[t1], wave3 = h[p2] - l[t3];
        if (!(wave1 > 0 && wave3 > 0)) continue;
        if (!within((h[p2] - l[t1]) / wave1, w2_lo, w2_hi) || !within((h[p4] - l[t3]) / wave3, w4_lo, w4_hi) ||
            !(wave3 / wave1 >= extension))
            continue;
        below(p4 + 1, l[t1], -1.0, out);
    }

    // Bullish wave-2 setup: a rise from the trough before peak pa, a retracement to the lowest
    // trough tm before the next peak pb, and pb above pa. Only a ratio outside the band rejects,
    // so a NaN ratio passes.
    const std::vector<std::uint64_t> trough_before = last_before(P, T);
    for (std::size_t g = 0; g + 1 < P.size(); ++g) {
        const std::uint64_t pa = P[g], pb = P[g + 1], tb = trough_before[g], tm = trough_in[g];
        if (tb == kNone || tm == kNone || !separated(s, {tb, pa, tm, pb})) continue;
        const double rise = h[pa] - l[tb];
        if (!(rise > 0 && h[pb] > h[pa])) continue;
        const double r = (h[pa] - l[tm]) / rise;
        if (r < setup_lo || r > setup_hi) continue;
        above(pb + 1, h[pa], 2.0, out);
    }

    // Bearish wave-2 setup, the mirror image over the troughs.
    const std::vector<std::uint64_t> peak_before = last_before(T, P);
    for (std::size_t g = 0; g + 1 < T.size(); ++g) {
        const std::uint64_t ta = T[g], tn = T[g + 1], pb = peak_before[g], pm = peak_in[g];
        if (pb == kNone || pm == kNone || !separated(s, {pb, ta, pm, tn})) continue;
        const double fall = h[pb] - l[ta];
        if (!(fall > 0 && l[tn] < l[ta])) continue;
        const double r = (h[pm] - l[ta]) / fall;
        if (r < setup_lo || r > setup_hi) continue;
        below(tn + 1, l[ta], -2.0, out);
    }
    return out;
}

}  // namespace indicators_core::patterns::elliott_wave
