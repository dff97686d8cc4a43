#include "indicators/momentum/ultimate_oscillator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "indicators/internal/clones.h"
#include "indicators/internal/exact_sum.h"
#include "indicators/internal/true_range.h"

namespace indicators_core::momentum::ultimate_oscillator {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

using Index = std::ptrdiff_t;                               // a bar's position
constexpr Index kNone = std::numeric_limits<Index>::min();  // no such bar yet

constexpr std::size_t kBlock = 256;

// Four lanes: one AVX2 register, or two SSE2 registers in the baseline build; each lane rounds
// as the scalar operation does. Vectors never cross a call (always inlined, or by reference):
// their by-value calling convention differs between the two builds.
typedef double Vec __attribute__((vector_size(32)));
// The same vector at any double's address: loaded whole (a copy through memory would store it
// in halves and read it back at once, which waits on the stores).
typedef double UnalignedVec __attribute__((vector_size(32), aligned(8), may_alias));
typedef double Vec2 __attribute__((vector_size(16)));
typedef double UnalignedVec2 __attribute__((vector_size(16), aligned(8), may_alias));
typedef std::int64_t Mask2 __attribute__((vector_size(16)));  // a comparison's lanes

[[gnu::always_inline]] inline void load(Vec& to, const double* p) { to = *reinterpret_cast<const UnalignedVec*>(p); }
[[gnu::always_inline]] inline void load(double& to, const double* p) { to = *p; }

// The three window sums of one series (buying pressure or true range), fed a block of bars at
// a time. Each is the running sum of the simple average: the entering value added before the
// leaving one is subtracted, a NaN counting as no value (adding 0.0 to a sum, which is never
// -0.0, leaves it unchanged). The last positions of a NaN, a positive, a negative and an
// infinite value tell what a window holds without counting: a window of zeros sums to exactly
// 0.0 whatever residue the running sum keeps, and a window holding both signs is settled by
// its exact sum, kept from its first such window on. The values of the last `ring` bars (a
// power of two above the longest window) give the leaving values and start an exact sum.
class WindowSums {
public:
    WindowSums(const std::size_t (&p)[3], std::size_t ring)
        : p_{p[0], p[1], p[2]}, longest_(std::max({p[0], p[1], p[2]})), ring_(ring), mask_(ring - 1) {}

    // Plain: no window reaching into the block holds a NaN or a negative value (the block's own
    // values and those before it within the longest window). Positive: besides, every window is
    // full and every value of the block is a positive number, so each window's last value is
    // positive and its running sum is its sum as it stands.
    enum class Kind { Positive, Plain, Any };

    // Bars start .. start + len - 1 with the values v[0 .. len - 1], of the kind `kind` gives:
    // writes each window's sum at each bar to sums[k][j] (NaN while the window is not full).
    void block(const double* v, std::size_t start, std::size_t len, Kind kind, double (&sums)[3][kBlock]) {
        switch (kind) {
            case Kind::Positive: positive_block(v, start, len, sums); break;
            case Kind::Plain: plain_block(v, start, len, sums); break;
            case Kind::Any: any_block(v, start, len, sums); break;
        }
    }

    // A positive block's running sums, in locals of the loop that feeds it a bar at a time
    // (`running` before the block, `ran` after it).
    struct Three {
        double s[3];
    };
    struct Running {
        double s[3];
        std::size_t p[3], mask;
        double* ring;

        // Bar i with the value x: the three sums, entering value added, then the leaving one
        // subtracted.
        [[gnu::always_inline]] Three step(double x, std::size_t i) {
            s[0] = s[0] + x;
            s[0] = s[0] - ring[(i - p[0]) & mask];
            s[1] = s[1] + x;
            s[1] = s[1] - ring[(i - p[1]) & mask];
            s[2] = s[2] + x;
            s[2] = s[2] - ring[(i - p[2]) & mask];
            ring[i & mask] = x;
            return {{s[0], s[1], s[2]}};
        }
    };
    Running running() { return {{sum_[0], sum_[1], sum_[2]}, {p_[0], p_[1], p_[2]}, mask_, ring_.data()}; }
    void ran(const Running& r, std::size_t start, std::size_t len) {
        exact_[0] = exact_[1] = exact_[2] = false;  // none of these windows needs one
        sum_[0] = r.s[0], sum_[1] = r.s[1], sum_[2] = r.s[2];
        last_positive_ = static_cast<Index>(start + len - 1);
    }

    Kind kind(const double* v, std::size_t start, std::size_t len) const {
        const Index before = static_cast<Index>(start + 1) - static_cast<Index>(longest_);
        if (last_nan_ >= before || last_negative_ >= before) return Kind::Any;
        // Comparison masks gathered two lanes at a time (one register of the baseline build),
        // without a branch.
        constexpr double inf = std::numeric_limits<double>::infinity();
        Mask2 plain = ~Mask2{}, positive = ~Mask2{}, below_inf = ~Mask2{};
        std::size_t j = 0;
        for (; j + 2 <= len; j += 2) {
            const Vec2 x = *reinterpret_cast<const UnalignedVec2*>(v + j);
            plain &= x >= 0.0;
            positive &= x > 0.0;
            below_inf &= x < inf;
        }
        positive &= below_inf;
        bool all_plain = (plain[0] & plain[1]) != 0;
        bool all_positive = (positive[0] & positive[1]) != 0;
        for (; j < len; ++j) {
            all_plain &= v[j] >= 0.0;
            all_positive &= v[j] > 0.0 && v[j] < inf;
        }
        if (!all_plain) return Kind::Any;
        return all_positive && start >= longest_ ? Kind::Positive : Kind::Plain;
    }

private:
    // The plain block with nothing to tell apart: the three running sums alone.
    void positive_block(const double* v, std::size_t start, std::size_t len, double (&sums)[3][kBlock]) {
        Running r = running();
        for (std::size_t j = 0; j < len; ++j) {
            const Three t = r.step(v[j], start + j);
            sums[0][j] = t.s[0], sums[1][j] = t.s[1], sums[2][j] = t.s[2];
        }
        ran(r, start, len);
    }

    // The block when every window is plain: a window's exact sum is zero exactly when it holds
    // no positive value. Exact sums kept so far are dropped: none of these windows needs one,
    // and a later window with both signs starts its own.
    void plain_block(const double* v, std::size_t start, std::size_t len, double (&sums)[3][kBlock]) {
        exact_[0] = exact_[1] = exact_[2] = false;
        const std::size_t p0 = p_[0], p1 = p_[1], p2 = p_[2], mask = mask_;
        double s0 = sum_[0], s1 = sum_[1], s2 = sum_[2];
        Index last_positive = last_positive_, last_infinite = last_infinite_;
        double* ring = ring_.data();
        auto window = [&](double& s, std::size_t p, std::size_t i, double x) {
            s = s + x;
            if (i >= p) s = s - ring[(i - p) & mask];
            const Index first = static_cast<Index>(i + 1) - static_cast<Index>(p);
            return first < 0 ? std::numeric_limits<double>::quiet_NaN() : last_positive >= first ? s : 0.0;
        };
        for (std::size_t j = 0; j < len; ++j) {
            const std::size_t i = start + j;
            const double x = v[j];
            const Index at = static_cast<Index>(i);
            last_positive = x > 0.0 ? at : last_positive;
            last_infinite = x == std::numeric_limits<double>::infinity() ? at : last_infinite;
            sums[0][j] = window(s0, p0, i, x);
            sums[1][j] = window(s1, p1, i, x);
            sums[2][j] = window(s2, p2, i, x);
            ring[i & mask] = x;
        }
        sum_[0] = s0, sum_[1] = s1, sum_[2] = s2;
        last_positive_ = last_positive, last_infinite_ = last_infinite;
    }

    void any_block(const double* v, std::size_t start, std::size_t len, double (&sums)[3][kBlock]) {
        // The running state in locals for the loop: stores to the ring cannot touch them.
        double s[3] = {sum_[0], sum_[1], sum_[2]};
        Index last_nan = last_nan_, last_positive = last_positive_, last_negative = last_negative_,
              last_infinite = last_infinite_;
        double* ring = ring_.data();
        for (std::size_t j = 0; j < len; ++j) {
            const std::size_t i = start + j;
            const double x = v[j];
            ring[i & mask_] = x;
            const Index at = static_cast<Index>(i);
            last_nan = x != x ? at : last_nan;
            last_positive = x > 0.0 ? at : last_positive;
            last_negative = x < 0.0 ? at : last_negative;
            last_infinite = std::fabs(x) == std::numeric_limits<double>::infinity() ? at : last_infinite;
            const double entering = x != x ? 0.0 : x;
            for (std::size_t k = 0; k < 3; ++k) {
                s[k] = s[k] + entering;
                const bool full = i >= p_[k];
                const double left = full ? ring[(i - p_[k]) & mask_] : 0.0;
                if (full) s[k] = s[k] - (left != left ? 0.0 : left);
                if (exact_[k]) [[unlikely]] {
                    exact_sum_[k].add(x);
                    if (full) exact_sum_[k].add(-left);
                }
                const Index first = static_cast<Index>(i + 1) - static_cast<Index>(p_[k]);
                double sum = s[k];
                if (first < 0 || last_nan >= first) {  // not full yet, or a NaN in the window
                    sum = std::numeric_limits<double>::quiet_NaN();
                } else {
                    const bool positive = last_positive >= first, negative = last_negative >= first;
                    if (!positive && !negative) sum = 0.0;
                    else if (positive && negative && last_infinite < first && exactly_zero(k, i)) [[unlikely]]
                        sum = 0.0;
                }
                sums[k][j] = sum;
            }
        }
        sum_[0] = s[0], sum_[1] = s[1], sum_[2] = s[2];
        last_nan_ = last_nan, last_positive_ = last_positive, last_negative_ = last_negative;
        last_infinite_ = last_infinite;
    }

    // Whether window k's exact sum at bar i is zero; from its first call on, window k keeps its
    // exact sum, starting from the window's values.
    bool exactly_zero(std::size_t k, std::size_t i) {
        if (!exact_[k]) {
            exact_[k] = true;
            exact_sum_[k].clear();
            for (std::size_t j = i + 1 - p_[k]; j <= i; ++j) exact_sum_[k].add(ring_[j & mask_]);
        }
        return exact_sum_[k].is_zero();
    }

    std::size_t p_[3], longest_;
    Series ring_;
    std::size_t mask_;
    double sum_[3] = {0.0, 0.0, 0.0};
    Index last_nan_ = kNone, last_positive_ = kNone, last_negative_ = kNone, last_infinite_ = kNone;
    bool exact_[3] = {false, false, false};
    internal::exact_sum::ExactSum exact_sum_[3];
};

// The ratio of two averages, in place of the first: 0 where the true-range average is 0 unless
// the pressure average is NaN. The quotient is taken in every case and then chosen, so lanes
// need no branch.
[[gnu::always_inline]] inline void ratio(double& a, double t) {
    const double q = a / t;
    a = t != 0.0 ? q : (a != a ? a : 0.0);
}
[[gnu::always_inline]] inline void ratio(Vec& a, const Vec& t) {
    const Vec q = a / t;
    const Vec zero = {0.0, 0.0, 0.0, 0.0};
    a = t != zero ? q : (a != a ? a : zero);
}

// The oscillator from the six window sums of a bar (T = Vec: of four bars), NaN during a
// window's warm-up: each sum divided by its period is the average the simple average gives.
template <class T>
[[gnu::always_inline]] inline void weigh(T (&r)[3], T (&t)[3], const double (&divisor)[3], double* out) {
#pragma GCC unroll 3
    for (std::size_t k = 0; k < 3; ++k) {
        r[k] = r[k] / divisor[k];
        t[k] = t[k] / divisor[k];
        ratio(r[k], t[k]);
    }
    const T v = ((r[0] * 4.0 + r[1] * 2.0) + r[2]) * 100.0 / 7.0;
    std::memcpy(out, &v, sizeof v);
}

// The same from the sums of block position j.
template <class T>
[[gnu::always_inline]] inline void weigh_at(const double (&pressure)[3][kBlock], const double (&range)[3][kBlock],
                                            const double (&divisor)[3], std::size_t j, double* out) {
    T r[3], t[3];
    for (std::size_t k = 0; k < 3; ++k) {
        load(r[k], &pressure[k][j]);
        load(t[k], &range[k][j]);
    }
    weigh(r, t, divisor, out);
}

HEXLORIN_CLONES void combine(const double (&pressure)[3][kBlock], const double (&range)[3][kBlock],
                             const double (&divisor)[3], std::size_t len, double* out) {
    std::size_t j = 0;
    for (; j + 4 <= len; j += 4) weigh_at<Vec>(pressure, range, divisor, j, out + j);
    for (; j < len; ++j) weigh_at<double>(pressure, range, divisor, j, out + j);
}

// A block where both series are positive: the running sums and the oscillator in one loop, so
// the additions of the sums run while the divider works on the bars before (in separate loops
// the ten divisions per bar would wait for the sums, and the sums for the divisions).
// GCC 12 splits the four-lane vectors of the baseline build into halves and then takes the
// vectors built from scalars below for partly unset; every lane is set.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
HEXLORIN_CLONES void positive_blocks(WindowSums::Running& pressure, WindowSums::Running& range, const double* bp,
                                     const double* tr, std::size_t start, std::size_t len, const double (&divisor)[3],
                                     double* out) {
    std::size_t j = 0;
    for (; j + 4 <= len; j += 4) {
        const std::size_t i = start + j;
        const WindowSums::Three a0 = pressure.step(bp[j], i), b0 = range.step(tr[j], i);
        const WindowSums::Three a1 = pressure.step(bp[j + 1], i + 1), b1 = range.step(tr[j + 1], i + 1);
        const WindowSums::Three a2 = pressure.step(bp[j + 2], i + 2), b2 = range.step(tr[j + 2], i + 2);
        const WindowSums::Three a3 = pressure.step(bp[j + 3], i + 3), b3 = range.step(tr[j + 3], i + 3);
        Vec r[3] = {Vec{a0.s[0], a1.s[0], a2.s[0], a3.s[0]}, Vec{a0.s[1], a1.s[1], a2.s[1], a3.s[1]},
                    Vec{a0.s[2], a1.s[2], a2.s[2], a3.s[2]}};
        Vec t[3] = {Vec{b0.s[0], b1.s[0], b2.s[0], b3.s[0]}, Vec{b0.s[1], b1.s[1], b2.s[1], b3.s[1]},
                    Vec{b0.s[2], b1.s[2], b2.s[2], b3.s[2]}};
        weigh(r, t, divisor, out + j);
    }
    for (; j < len; ++j) {
        const WindowSums::Three a = pressure.step(bp[j], start + j), b = range.step(tr[j], start + j);
        double r[3] = {a.s[0], a.s[1], a.s[2]}, t[3] = {b.s[0], b.s[1], b.s[2]};
        weigh(r, t, divisor, out + j);
    }
}
#pragma GCC diagnostic pop

// The smaller operand; a NaN operand yields to the other.
double smaller(double a, double b) { return a < b ? a : (b != b ? a : b); }

}  // namespace

void ultimate_oscillator_into(View highs, View lows, View closes, const std::optional<UltimateOscillatorConfig>& config,
                              double* out) {
    const UltimateOscillatorConfig c = config.value_or(UltimateOscillatorConfig{});
    const std::size_t p[3] = {c.period1.value_or(7), c.period2.value_or(14), c.period3.value_or(28)};
    const std::size_t n = highs.size();
    if (n == 0) return;
    const std::size_t longest = std::max({p[0], p[1], p[2]});
    if (std::min({p[0], p[1], p[2]}) == 0 || longest > n) {
        std::fill_n(out, n, NaN);
        return;
    }
    // One pass over the bars, a block at a time: buying pressure (close minus the true low, the
    // smaller of the low and the previous close) and true range, their six window sums, and
    // the ratios.
    WindowSums pressure_sums(p, std::bit_ceil(longest + 1)), range_sums(p, std::bit_ceil(longest + 1));
    const double divisor[3] = {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
    double bp[kBlock], tr[kBlock], pressure[3][kBlock], range[3][kBlock];
    const double *h = highs.data(), *l = lows.data(), *cl = closes.data();
    for (std::size_t start = 0; start < n; start += kBlock) {
        const std::size_t len = std::min(kBlock, n - start);
        std::size_t j = 0;
        if (start == 0) {
            bp[0] = cl[0] - smaller(l[0], cl[0]);
            tr[0] = h[0] - l[0];
            j = 1;
        }
        for (; j < len; ++j) {
            const std::size_t i = start + j;
            bp[j] = cl[i] - smaller(l[i], cl[i - 1]);
            tr[j] = internal::true_range::bar_range(h[i], l[i], cl[i - 1]);
        }
        const WindowSums::Kind pressure_kind = pressure_sums.kind(bp, start, len);
        const WindowSums::Kind range_kind = range_sums.kind(tr, start, len);
        if (pressure_kind == WindowSums::Kind::Positive && range_kind == WindowSums::Kind::Positive) {
            WindowSums::Running pr = pressure_sums.running(), rr = range_sums.running();
            positive_blocks(pr, rr, bp, tr, start, len, divisor, out + start);
            pressure_sums.ran(pr, start, len);
            range_sums.ran(rr, start, len);
            continue;
        }
        pressure_sums.block(bp, start, len, pressure_kind, pressure);
        range_sums.block(tr, start, len, range_kind, range);
        combine(pressure, range, divisor, len, out + start);
    }
}

Series ultimate_oscillator(View highs, View lows, View closes, const std::optional<UltimateOscillatorConfig>& config) {
    if (lows.size() != highs.size() || closes.size() != highs.size()) return {};
    Series out(highs.size());
    ultimate_oscillator_into(highs, lows, closes, config, out.data());
    return out;
}

}  // namespace indicators_core::momentum::ultimate_oscillator
