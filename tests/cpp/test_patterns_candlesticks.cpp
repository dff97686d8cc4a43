// Unit test of the candlestick detectors (reached from the strategies, not from Python): each
// detector against a plain loop written from the pattern's definition over random candles
// with ties, flat bars and NaN, plus worked cases and the length checks.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/candlesticks.h"

namespace {

using unit::check;
using namespace indicators_core;
namespace cs = patterns::candlesticks;
using Vec = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct Ohlc {
    Vec o, h, l, c;
};

// Random candles on half-point steps: equal opens and closes (flat bodies), equal highs and
// lows (flat ranges), repeated closes and lows, gaps, and now and then a NaN in any series.
Ohlc random_candles(std::mt19937_64& rng, std::size_t n, bool with_nan) {
    std::uniform_int_distribution<int> step(-2, 2), body(-4, 4), shadow(0, 5), pick(0, 59);
    Ohlc d{Vec(n), Vec(n), Vec(n), Vec(n)};
    double base = 50.0;
    for (std::size_t i = 0; i < n; ++i) {
        base += step(rng) * 0.5;
        const int gap = pick(rng);  // now and then a whole candle gapped away
        if (gap < 2) base += gap == 0 ? 4.0 : -4.0;
        d.o[i] = base + body(rng) * 0.5;
        d.c[i] = base + body(rng) * 0.5;
        if (i > 0 && gap >= 2 && gap < 12) d.o[i] = gap < 7 ? d.l[i - 1] - 0.5 : d.h[i - 1] + 0.5;  // an opening gap
        d.h[i] = std::max(d.o[i], d.c[i]) + shadow(rng) * 0.5;
        d.l[i] = std::min(d.o[i], d.c[i]) - shadow(rng) * 0.5;
        if (pick(rng) == 0) d.l[i] = d.h[i] = d.o[i] = d.c[i];  // a flat bar
        if (with_nan) {
            const int p = pick(rng);
            if (p == 1) d.o[i] = NaN;
            if (p == 2) d.h[i] = NaN;
            if (p == 3) d.l[i] = NaN;
            if (p == 4) d.c[i] = NaN;
        }
    }
    return d;
}

// Candles that mostly open near the previous close and run in the direction `sign` (+1 up,
// -1 down): runs of soldiers or crows, sometimes broken by an open outside the previous body.
Ohlc staircase_candles(std::mt19937_64& rng, std::size_t n, double sign) {
    std::uniform_int_distribution<int> open_off(-3, 1), move(-1, 4), shadow(0, 2);
    Ohlc d{Vec(n), Vec(n), Vec(n), Vec(n)};
    double last = 50.0;
    for (std::size_t i = 0; i < n; ++i) {
        d.o[i] = last + sign * open_off(rng) * 0.5;
        d.c[i] = d.o[i] + sign * move(rng) * 0.5;
        d.h[i] = std::max(d.o[i], d.c[i]) + shadow(rng) * 0.25;
        d.l[i] = std::min(d.o[i], d.c[i]) - shadow(rng) * 0.25;
        last = d.c[i];
    }
    return d;
}

// ---- reference loops, written from the definitions ----

double body_of(double o, double c) { return std::fabs(c - o); }

// Prior decline (+1) / advance (-1) over t bars before bar j; 0 when undefined or flat.
int trend_ref(const Vec& c, std::size_t j, std::uint64_t t) {
    if (!(j > t)) return 0;
    if (c[j - 1 - t] > c[j - 1]) return 1;
    if (c[j - 1] > c[j - 1 - t]) return -1;
    return 0;
}

Vec single_ref(const Ohlc& d, double br, double mult, std::uint64_t t, bool bullish, bool lower) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double o = d.o[j], h = d.h[j], l = d.l[j], c = d.c[j];
        const double body = body_of(o, c), range = h - l;
        const double up = h - (o > c ? o : c), down = (o < c ? o : c) - l;
        if (!(range > 0)) continue;
        if (!(body / range <= br)) continue;
        if (lower ? !(down >= mult * body && up <= body) : !(up >= mult * body && down <= body)) continue;
        if (!(j > t)) continue;
        if (bullish && d.c[j - 1 - t] > d.c[j - 1]) out[j] = 1.0;
        if (!bullish && d.c[j - 1] > d.c[j - 1 - t]) out[j] = -1.0;
    }
    return out;
}

// Spinning top (mult = nullopt: shadows at least the body) and long-legged doji.
Vec both_shadows_ref(const Ohlc& d, double br, std::optional<double> mult, std::uint64_t t) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double o = d.o[j], h = d.h[j], l = d.l[j], c = d.c[j];
        const double body = body_of(o, c), range = h - l;
        const double up = h - (o > c ? o : c), down = (o < c ? o : c) - l;
        if (!(range > 0) || !(body / range <= br)) continue;
        const double need = mult ? *mult * body : body;
        if (!(up >= need) || !(down >= need)) continue;
        out[j] = trend_ref(d.c, j, t);
    }
    return out;
}

Vec harami_ref(const Ohlc& d, double br, bool bullish) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double o1 = d.o[j - 1], c1 = d.c[j - 1], o2 = d.o[j], c2 = d.c[j];
        const bool small = body_of(o2, c2) <= br * body_of(o1, c1);
        if (bullish && o1 > c1 && c2 > o2 && o2 >= c1 && c2 <= o1 && small) out[j] = 1.0;
        if (!bullish && c1 > o1 && o2 > c2 && c2 >= o1 && o2 <= c1 && small) out[j] = -1.0;
    }
    return out;
}

Vec piercing_ref(const Ohlc& d, bool bullish) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 1; j < out.size(); ++j) {
        const double o1 = d.o[j - 1], c1 = d.c[j - 1], o2 = d.o[j], c2 = d.c[j];
        const double mid = (c1 + o1) * 0.5;
        if (bullish && o1 > c1 && c2 < o1 && c2 > mid && o2 < d.l[j - 1]) out[j] = 1.0;
        if (!bullish && c1 > o1 && c2 > o1 && c2 < mid && o2 > d.h[j - 1]) out[j] = -1.0;
    }
    return out;
}

Vec tweezer_ref(const Ohlc& d, double tol, bool bottom) {
    const Vec& x = bottom ? d.l : d.h;
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 4; j < out.size(); ++j) {
        const double divisor = x[j] > 1e-9 ? x[j] : 1e-9;
        const double ratio = std::fabs(x[j] - x[j - 1]) / divisor;
        const bool match = std::isnan(ratio) || ratio <= tol;
        if (!match) continue;
        if (bottom && d.c[j - 4] > d.c[j - 1]) out[j] = 1.0;
        if (!bottom && d.c[j - 1] > d.c[j - 4]) out[j] = -1.0;
    }
    return out;
}

// Body-to-range ratio tests of one bar; a ratio is formed only over a positive range.
bool strong_ref(const Ohlc& d, std::size_t i, double min_ratio) {
    const double range = d.h[i] - d.l[i];
    return range > 0 && body_of(d.o[i], d.c[i]) / range >= min_ratio;
}
bool doji_ref(const Ohlc& d, std::size_t i, double max_ratio) {
    const double range = d.h[i] - d.l[i];
    return range > 0 && body_of(d.o[i], d.c[i]) / range <= max_ratio;
}

// The three candles ending at bar j: index 1 = j-2, 2 = j-1, 3 = j.
struct Three {
    double o1, h1, l1, c1, o2, h2, l2, c2, o3, h3, l3, c3;
};
Three three_at(const Ohlc& d, std::size_t j) {
    return {d.o[j - 2], d.h[j - 2], d.l[j - 2], d.c[j - 2], d.o[j - 1], d.h[j - 1],
            d.l[j - 1], d.c[j - 1], d.o[j],     d.h[j],     d.l[j],     d.c[j]};
}

Vec soldiers_ref(const Ohlc& d, double r, bool bullish) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 2; j < out.size(); ++j) {
        const Three t = three_at(d, j);
        if (!strong_ref(d, j - 2, r) || !strong_ref(d, j - 1, r) || !strong_ref(d, j, r)) continue;
        if (bullish && t.c1 > t.o1 && t.c2 > t.o2 && t.c3 > t.o3 && t.o1 < t.o2 && t.o2 < t.c1 && t.c1 < t.c2 &&
            t.o2 < t.o3 && t.o3 < t.c2 && t.c2 < t.c3)
            out[j] = 1.0;
        if (!bullish && t.o1 > t.c1 && t.o2 > t.c2 && t.o3 > t.c3 && t.o1 > t.o2 && t.o2 > t.c1 && t.c1 > t.c2 &&
            t.o2 > t.o3 && t.o3 > t.c2 && t.c2 > t.c3)
            out[j] = -1.0;
    }
    return out;
}

Vec inside_ref(const Ohlc& d, double r, bool bullish) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 2; j < out.size(); ++j) {
        const Three t = three_at(d, j);
        if (!strong_ref(d, j, r)) continue;
        if (bullish && t.c3 > t.o3 && t.c3 > t.o1 && t.c2 <= t.o1 && t.c1 <= t.o2) out[j] = 1.0;
        if (!bullish && t.o3 > t.c3 && t.c3 < t.c1 && t.o1 <= t.c2 && t.o2 <= t.c1) out[j] = -1.0;
    }
    return out;
}

Vec outside_ref(const Ohlc& d, double r, bool bullish) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 2; j < out.size(); ++j) {
        const Three t = three_at(d, j);
        if (!strong_ref(d, j - 1, r)) continue;
        if (bullish && t.o1 > t.c1 && t.c2 > t.o2 && t.o2 <= t.c1 && t.c2 >= t.o1 && t.c3 > t.o3 && t.c3 > t.c2)
            out[j] = 1.0;
        if (!bullish && t.c1 > t.o1 && t.o2 > t.c2 && t.o2 >= t.c1 && t.c2 <= t.o1 && t.o3 > t.c3 && t.c3 < t.c2)
            out[j] = -1.0;
    }
    return out;
}

Vec abandoned_ref(const Ohlc& d, double doji, double r) {
    Vec out(d.o.size(), 0.0);
    for (std::size_t j = 2; j < out.size(); ++j) {
        const Three t = three_at(d, j);
        if (!doji_ref(d, j - 1, doji) || !strong_ref(d, j - 2, r) || !strong_ref(d, j, r)) continue;
        if (t.o1 > t.c1 && t.h2 < t.c1 && t.l3 > t.h2 && t.c3 > t.o3) out[j] = 1.0;
        if (t.c1 > t.o1 && t.l2 > t.c1 && t.h3 < t.l2 && t.o3 > t.c3) out[j] = -1.0;
    }
    return out;
}

// ---- helpers of the checks ----

Vec got_or_empty(const error::SeriesResult& r) { return r ? *r : Vec{std::numeric_limits<double>::infinity()}; }

std::size_t marks(const Vec& v) {
    std::size_t k = 0;
    for (double x : v) k += x != 0.0;
    return k;
}

// ---- one-candle detectors ----

void test_one_candle_against_reference() {
    std::mt19937_64 rng(11);
    std::size_t seen_single = 0, seen_two = 0;
    for (int round = 0; round < 30; ++round) {
        const Ohlc d = random_candles(rng, 500, round % 3 == 0);
        const std::string at = " round " + std::to_string(round);
        for (double br : {0.1, 0.3, 1.0})
            for (double mult : {0.0, 1.0, 2.0})
                for (std::uint32_t t : {0u, 1u, 5u}) {
                    for (bool bullish : {true, false})
                        for (bool lower : {true, false}) {
                            const Vec want = single_ref(d, br, mult, t, bullish, lower);
                            seen_single += marks(want);
                            check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, br, mult, t, bullish,
                                                                        lower)) == want,
                                  "single_candle_signal" + at);
                        }
                    check(got_or_empty(cs::dragonfly_doji(d.o, d.h, d.l, d.c, br, mult, t)) ==
                              single_ref(d, br, mult, t, true, true),
                          "dragonfly_doji" + at);
                    check(got_or_empty(cs::gravestone_doji(d.o, d.h, d.l, d.c, br, mult, t)) ==
                              single_ref(d, br, mult, t, false, false),
                          "gravestone_doji" + at);
                    const Vec legged = both_shadows_ref(d, br, mult, t);
                    seen_two += marks(legged);
                    check(got_or_empty(cs::long_legged_doji(d.o, d.h, d.l, d.c, br, mult, t)) == legged,
                          "long_legged_doji" + at);
                    check(got_or_empty(cs::spinning_top(d.o, d.h, d.l, d.c, br, t)) ==
                              both_shadows_ref(d, br, std::nullopt, t),
                          "spinning_top" + at);
                }
        // The defaults of each detector.
        check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, {}, true, true)) ==
                  single_ref(d, 0.3, 2.0, 5, true, true),
              "single_candle_signal defaults" + at);
        check(got_or_empty(cs::spinning_top(d.o, d.h, d.l, d.c, {}, {})) == both_shadows_ref(d, 0.3, std::nullopt, 5),
              "spinning_top defaults" + at);
        check(got_or_empty(cs::long_legged_doji(d.o, d.h, d.l, d.c, {}, {}, {})) == both_shadows_ref(d, 0.1, 2.0, 5),
              "long_legged_doji defaults" + at);
        check(
            got_or_empty(cs::dragonfly_doji(d.o, d.h, d.l, d.c, {}, {}, {})) == single_ref(d, 0.1, 2.0, 5, true, true),
            "dragonfly_doji defaults" + at);
        check(got_or_empty(cs::gravestone_doji(d.o, d.h, d.l, d.c, {}, {}, {})) ==
                  single_ref(d, 0.1, 2.0, 5, false, false),
              "gravestone_doji defaults" + at);
    }
    check(seen_single > 1000 && seen_two > 1000, "the random candles hold one-candle patterns");
}

// A closes series with the given values at bars 4 and 9 and a hammer (open 10, close 10.2,
// high 10.3, low 9) on bar 10: body 0.2 of range 1.3, lower shadow 1.0, upper shadow 0.1.
Ohlc hammer_on_bar_10(double c4, double c9) {
    Ohlc d{Vec(11, 10.0), Vec(11, 11.0), Vec(11, 9.0), Vec(11, 10.0)};
    d.c[4] = c4;
    d.c[9] = c9;
    d.o[10] = 10.0, d.c[10] = 10.2, d.h[10] = 10.3, d.l[10] = 9.0;
    return d;
}

void test_one_candle_cases() {
    Vec want(11, 0.0);
    Ohlc d = hammer_on_bar_10(12.0, 10.0);  // decline
    want[10] = 1.0;
    check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, {}, true, true)) == want, "hammer");
    check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, {}, false, true)) == Vec(11, 0.0),
          "hanging man needs an advance");
    d = hammer_on_bar_10(10.0, 12.0);  // advance
    want[10] = -1.0;
    check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, {}, false, true)) == want, "hanging man");
    check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, {}, true, true)) == Vec(11, 0.0),
          "hammer needs a decline");
    // Bar 10 with trend_bars 10 (the window would start before bar 0) and trend_bars 0 (c[9]
    // against itself): never marked; the largest count neither wraps nor reads out of bounds.
    for (std::uint32_t t : {10u, 0u, 4294967295u})
        check(got_or_empty(cs::single_candle_signal(d.o, d.h, d.l, d.c, {}, {}, t, false, true)) == Vec(11, 0.0),
              "hanging man trend_bars " + std::to_string(t));
    // A shape on bar 5 with trend_bars 5 needs j > 5.
    Ohlc e = hammer_on_bar_10(10.0, 12.0);
    for (Vec* s : {&e.o, &e.h, &e.l, &e.c}) s->erase(s->begin() + 1, s->begin() + 6);  // bar 10 -> bar 5
    e.c[0] = 9.0;                                                                      // c[0] < c[4]: an advance
    check(got_or_empty(cs::single_candle_signal(e.o, e.h, e.l, e.c, {}, {}, 4, false, true))[5] == -1.0,
          "bar 5, trend_bars 4: marked");
    check(got_or_empty(cs::single_candle_signal(e.o, e.h, e.l, e.c, {}, {}, 5, false, true)) == Vec(6, 0.0),
          "bar 5, trend_bars 5: not marked");
    // A flat bar (high = low, open = close) is a perfect doji shape but has no range.
    Ohlc f = hammer_on_bar_10(12.0, 10.0);
    f.o[10] = f.h[10] = f.l[10] = f.c[10] = 10.0;
    for (bool b : {true, false})
        for (bool lower : {true, false})
            check(marks(got_or_empty(cs::single_candle_signal(f.o, f.h, f.l, f.c, {}, {}, {}, b, lower))) == 0,
                  "flat bar single");
    check(marks(got_or_empty(cs::spinning_top(f.o, f.h, f.l, f.c, {}, {}))) == 0, "flat bar spinning top");
    check(marks(got_or_empty(cs::long_legged_doji(f.o, f.h, f.l, f.c, {}, {}, {}))) == 0, "flat bar long-legged");
    check(marks(got_or_empty(cs::dragonfly_doji(f.o, f.h, f.l, f.c, {}, {}, {}))) == 0, "flat bar dragonfly");
    check(marks(got_or_empty(cs::gravestone_doji(f.o, f.h, f.l, f.c, {}, {}, {}))) == 0, "flat bar gravestone");
    // A spinning top (open 10, close 10.2, high 11, low 9) after an unchanged, a falling and a
    // rising window.
    Ohlc s = hammer_on_bar_10(10.0, 10.0);
    s.h[10] = 11.0;
    check(got_or_empty(cs::spinning_top(s.o, s.h, s.l, s.c, {}, {})) == Vec(11, 0.0), "spinning top, flat window");
    s.c[4] = 10.5;
    check(got_or_empty(cs::spinning_top(s.o, s.h, s.l, s.c, {}, {}))[10] == 1.0, "spinning top after a decline");
    s.c[4] = 9.5;
    check(got_or_empty(cs::spinning_top(s.o, s.h, s.l, s.c, {}, {}))[10] == -1.0, "spinning top after an advance");
}

// ---- two-candle detectors ----

void test_two_candles_against_reference() {
    std::mt19937_64 rng(23);
    std::size_t seen[3] = {0, 0, 0};
    for (int round = 0; round < 30; ++round) {
        const Ohlc d = random_candles(rng, 500, round % 3 == 0);
        const std::string at = " round " + std::to_string(round);
        for (bool b : {true, false}) {
            for (double br : {0.25, 0.5, 1.0, 2.0}) {
                const Vec want = harami_ref(d, br, b);
                seen[0] += marks(want);
                check(got_or_empty(cs::harami_internal(d.o, d.h, d.l, d.c, br, b)) == want, "harami" + at);
            }
            check(got_or_empty(cs::harami_internal(d.o, d.h, d.l, d.c, {}, b)) == harami_ref(d, 0.5, b),
                  "harami default" + at);
            const Vec pierce = piercing_ref(d, b);
            seen[1] += marks(pierce);
            check(got_or_empty(cs::piercing_internal(d.o, d.h, d.l, d.c, b)) == pierce, "piercing" + at);
            for (double tol : {-0.001, 0.0, 0.001, 0.02}) {
                const Vec want = tweezer_ref(d, tol, b);
                seen[2] += marks(want);
                check(got_or_empty(cs::tweezer_internal(d.o, d.h, d.l, d.c, tol, b)) == want, "tweezer" + at);
            }
            check(got_or_empty(cs::tweezer_internal(d.o, d.h, d.l, d.c, {}, b)) == tweezer_ref(d, 0.001, b),
                  "tweezer default" + at);
        }
    }
    check(seen[0] > 500 && seen[1] > 100 && seen[2] > 1000, "the random candles hold two-candle patterns");
}

void test_two_candle_cases() {
    // Harami: candle 1 bearish 10 -> 6, candle 2 bullish 6 -> 8: o2 = c1 and body2 = 0.5 * body1
    // both pass; a candle 2 to 8.5 (body 2.5 > 2) does not.
    Ohlc d{{10, 6}, {10, 9}, {6, 6}, {6, 8}};
    check(got_or_empty(cs::harami_internal(d.o, d.h, d.l, d.c, {}, true)) == Vec{0.0, 1.0}, "harami inclusive bounds");
    d.c[1] = 8.5;
    check(got_or_empty(cs::harami_internal(d.o, d.h, d.l, d.c, {}, true)) == Vec{0.0, 0.0}, "harami body too large");
    // Piercing line: bearish 10 -> 6 with low 5.5, then open 5 (below the low) close 8.5
    // (above the midpoint 8, below the open 10); the colour of candle 2 is not tested.
    Ohlc p{{10, 5}, {10.5, 9}, {5.5, 4.5}, {6, 8.5}};
    check(got_or_empty(cs::piercing_internal(p.o, p.h, p.l, p.c, true)) == Vec{0.0, 1.0}, "piercing line");
    p.c[1] = 8.0;  // on the midpoint: not above it
    check(got_or_empty(cs::piercing_internal(p.o, p.h, p.l, p.c, true)) == Vec{0.0, 0.0}, "piercing at midpoint");
    p.c[1] = 8.5, p.o[1] = 5.5;  // opening at the low is no gap
    check(got_or_empty(cs::piercing_internal(p.o, p.h, p.l, p.c, true)) == Vec{0.0, 0.0}, "piercing without gap");

    // Tweezer bottom: closes fall from bar 0 to bar 3, equal lows on bars 3 and 4. Four bars
    // give zeros; the first markable bar is 4.
    const Vec o(5, 10.0), h(5, 12.0), c = {14, 13, 12, 11, 11.5};
    Vec l = {9, 9, 9, 8, 8};
    check(got_or_empty(cs::tweezer_internal(View(o).first(4), View(h).first(4), View(l).first(4), View(c).first(4), {},
                                            true)) == Vec(4, 0.0),
          "tweezer four bars");
    check(got_or_empty(cs::tweezer_internal(o, h, l, c, {}, true)) == Vec{0, 0, 0, 0, 1.0}, "tweezer bottom on bar 4");
    check(got_or_empty(cs::tweezer_internal(o, h, l, c, -1e-12, true)) == Vec(5, 0.0),
          "negative tolerance matches no finite pair");
    // A NaN ratio counts as a match: a missing low on either candle still lets the trend decide.
    for (std::size_t k : {3u, 4u}) {
        Vec missing = l;
        missing[k] = NaN;
        check(got_or_empty(cs::tweezer_internal(o, h, missing, c, {}, true)) == Vec{0, 0, 0, 0, 1.0},
              "tweezer NaN low on bar " + std::to_string(k));
    }
    // A zero low divides by 1e-9 instead of 0: lows 0 and 1e-12 differ by a ratio of 0.001.
    l[3] = 1e-12, l[4] = 0.0;
    check(got_or_empty(cs::tweezer_internal(o, h, l, c, 0.001, true))[4] == 1.0,
          "tweezer zero low, ratio at tolerance");
    check(got_or_empty(cs::tweezer_internal(o, h, l, c, 0.0009, true))[4] == 0.0, "tweezer zero low, ratio above");
    // Tweezer top needs an advance from close[0] to close[3].
    const Vec hh = {12, 12, 12, 13, 13}, rising = {10, 11, 12, 13, 12};
    check(got_or_empty(cs::tweezer_internal(o, hh, l, rising, {}, false)) == Vec{0, 0, 0, 0, -1.0}, "tweezer top");
    check(got_or_empty(cs::tweezer_internal(o, hh, l, c, {}, false)) == Vec(5, 0.0), "tweezer top after a decline");
}

// ---- three-candle detectors ----

void test_three_candles_against_reference() {
    std::mt19937_64 rng(31);
    std::size_t seen[4] = {0, 0, 0, 0};
    for (int round = 0; round < 30; ++round) {
        const Ohlc d =
            round % 2 ? random_candles(rng, 500, round % 3 == 0) : staircase_candles(rng, 500, round % 4 ? 1.0 : -1.0);
        const std::string at = " round " + std::to_string(round);
        for (double r : {0.0, 0.3, 0.5, 0.8}) {
            for (bool b : {true, false}) {
                const Vec sol = soldiers_ref(d, r, b), ins = inside_ref(d, r, b), outs = outside_ref(d, r, b);
                seen[0] += marks(sol), seen[1] += marks(ins), seen[2] += marks(outs);
                check(got_or_empty(cs::soldiers_internal(d.o, d.h, d.l, d.c, r, b)) == sol, "soldiers" + at);
                check(got_or_empty(cs::inside_internal(d.o, d.h, d.l, d.c, r, b)) == ins, "inside" + at);
                check(got_or_empty(cs::outside_internal(d.o, d.h, d.l, d.c, r, b)) == outs, "outside" + at);
            }
            for (double doji : {0.0, 0.1, 0.3}) {
                const Vec want = abandoned_ref(d, doji, r);
                seen[3] += marks(want);
                check(got_or_empty(cs::abandoned_baby(d.o, d.h, d.l, d.c, doji, r)) == want, "abandoned baby" + at);
            }
        }
        for (bool b : {true, false}) {
            check(got_or_empty(cs::soldiers_internal(d.o, d.h, d.l, d.c, {}, b)) == soldiers_ref(d, 0.5, b),
                  "soldiers default" + at);
            check(got_or_empty(cs::inside_internal(d.o, d.h, d.l, d.c, {}, b)) == inside_ref(d, 0.3, b),
                  "inside default" + at);
            check(got_or_empty(cs::outside_internal(d.o, d.h, d.l, d.c, {}, b)) == outside_ref(d, 0.5, b),
                  "outside default" + at);
        }
        check(got_or_empty(cs::abandoned_baby(d.o, d.h, d.l, d.c, {}, {})) == abandoned_ref(d, 0.1, 0.3),
              "abandoned baby default" + at);
    }
    check(seen[0] > 200 && seen[1] > 1000 && seen[2] > 500 && seen[3] > 50,
          "the random candles hold three-candle patterns");
}

void test_three_candle_cases() {
    // Three white soldiers: each opens inside the previous body and closes higher.
    Ohlc w{{10, 11, 12}, {12.1, 13.1, 14.1}, {9.9, 10.9, 11.9}, {12, 13, 14}};
    check(got_or_empty(cs::soldiers_internal(w.o, w.h, w.l, w.c, {}, true)) == Vec{0, 0, 1.0}, "three white soldiers");
    w.o[2] = 13.0;  // opening at the previous close is not strictly inside the body
    check(got_or_empty(cs::soldiers_internal(w.o, w.h, w.l, w.c, 0.0, true)) == Vec(3, 0.0), "soldier opens on close");
    // Three inside down: bullish 10 -> 14, bearish inside 13 -> 11, then a strong bearish close
    // at 12.5, between the first open and close but below the first close: marked.
    Ohlc in{{10, 13, 13}, {14.5, 13.5, 13.2}, {9.5, 10.5, 12.2}, {14, 11, 12.5}};
    check(got_or_empty(cs::inside_internal(in.o, in.h, in.l, in.c, {}, false)) == Vec{0, 0, -1.0},
          "three inside down closes below the first close");
    in.c[2] = 14.0;  // not below the first close
    in.l[2] = 13.0;
    check(got_or_empty(cs::inside_internal(in.o, in.h, in.l, in.c, 0.0, false)) == Vec(3, 0.0),
          "three inside down at the first close");
    // Abandoned baby: bearish 12 -> 10, doji with high 9.5 below it, bullish 10 -> 12 with low 9.8.
    Ohlc ab{{12, 9.2, 10}, {12.2, 9.5, 12.2}, {9.8, 9.0, 9.8}, {10, 9.2, 12}};
    check(got_or_empty(cs::abandoned_baby(ab.o, ab.h, ab.l, ab.c, {}, {})) == Vec{0, 0, 1.0}, "abandoned baby");
    ab.h[1] = 10.0;  // the doji touches the first close: no gap
    check(got_or_empty(cs::abandoned_baby(ab.o, ab.h, ab.l, ab.c, {}, {})) == Vec(3, 0.0), "abandoned baby h2 = c1");
    // Two bars are too few for any three-candle detector.
    for (bool b : {true, false}) {
        const Vec two = {1.0, 2.0};
        check(got_or_empty(cs::outside_internal(two, two, two, two, 0.0, b)) == Vec(2, 0.0), "outside two bars");
    }
}

// ---- length checks and degenerate inputs, every detector ----

using Detector = std::function<error::SeriesResult(View, View, View, View)>;

std::vector<std::pair<std::string, Detector>> all_detectors() {
    return {
        {"hammer",
         [](View o, View h, View l, View c) { return cs::single_candle_signal(o, h, l, c, {}, {}, {}, true, true); }},
        {"shooting_star",
         [](View o, View h, View l, View c) { return cs::single_candle_signal(o, h, l, c, {}, {}, {}, false, false); }},
        {"spinning_top", [](View o, View h, View l, View c) { return cs::spinning_top(o, h, l, c, {}, {}); }},
        {"long_legged_doji",
         [](View o, View h, View l, View c) { return cs::long_legged_doji(o, h, l, c, {}, {}, {}); }},
        {"dragonfly_doji", [](View o, View h, View l, View c) { return cs::dragonfly_doji(o, h, l, c, {}, {}, {}); }},
        {"gravestone_doji", [](View o, View h, View l, View c) { return cs::gravestone_doji(o, h, l, c, {}, {}, {}); }},
        {"bearish_harami", [](View o, View h, View l, View c) { return cs::harami_internal(o, h, l, c, {}, false); }},
        {"piercing_line", [](View o, View h, View l, View c) { return cs::piercing_internal(o, h, l, c, true); }},
        {"dark_cloud_cover", [](View o, View h, View l, View c) { return cs::piercing_internal(o, h, l, c, false); }},
        {"tweezer_bottom", [](View o, View h, View l, View c) { return cs::tweezer_internal(o, h, l, c, {}, true); }},
        {"three_white_soldiers",
         [](View o, View h, View l, View c) { return cs::soldiers_internal(o, h, l, c, {}, true); }},
        {"three_inside_down",
         [](View o, View h, View l, View c) { return cs::inside_internal(o, h, l, c, {}, false); }},
        {"three_outside_up", [](View o, View h, View l, View c) { return cs::outside_internal(o, h, l, c, {}, true); }},
        {"abandoned_baby", [](View o, View h, View l, View c) { return cs::abandoned_baby(o, h, l, c, {}, {}); }},
    };
}

void test_lengths_and_short_inputs() {
    const Vec five(5, 1.0), four(4, 1.0), none;
    for (const auto& [name, run] : all_detectors()) {
        const std::string prefix = "Arrays must have equal length: ";
        auto e = run(five, four, five, five);
        unit::check_text(e ? "" : e.error().message(), prefix + "Array at index 1 has length 4, expected 5",
                         name + " highs");
        e = run(five, five, four, four);
        unit::check_text(e ? "" : e.error().message(), prefix + "Array at index 2 has length 4, expected 5",
                         name + " lows");
        e = run(four, four, four, five);
        unit::check_text(e ? "" : e.error().message(), prefix + "Array at index 3 has length 5, expected 4",
                         name + " closes");
        e = run(none, none, none, none);
        check(e.has_value() && e->empty(), name + " empty input");
        e = run(Vec{1.0}, Vec{2.0}, Vec{0.0}, Vec{1.0});
        check(e.has_value() && *e == Vec{0.0}, name + " one bar");
    }
}

}  // namespace

int main() {
    test_one_candle_against_reference();
    test_one_candle_cases();
    test_two_candles_against_reference();
    test_two_candle_cases();
    test_three_candles_against_reference();
    test_three_candle_cases();
    test_lengths_and_short_inputs();
    return unit::finish();
}
