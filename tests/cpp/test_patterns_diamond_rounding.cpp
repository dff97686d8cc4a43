// Unit tests of the chart-pattern detectors that only the strategies call: each against a
// plain loop written from its definition, worked series, and the detectors' length checks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "indicators/patterns/diamond.h"
#include "indicators/patterns/helpers.h"
#include "indicators/patterns/rounding.h"

namespace {

using unit::check;
using namespace indicators_core;
using Vec = std::vector<double>;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

std::string str(const Vec& v) {
    std::string s;
    for (double x : v) s += std::to_string(x) + " ";
    return s;
}

// Random walk closes (opens, highs, lows equal to them), every `nan_every`-th bar NaN.
Vec walk(std::mt19937_64& rng, std::size_t n, std::size_t nan_every) {
    std::uniform_int_distribution<int> step(-4, 4);
    Vec c(n);
    double level = 100.0;
    for (std::size_t i = 0; i < n; ++i) {
        level += step(rng) * 0.5;
        c[i] = nan_every && i % nan_every == nan_every - 1 ? NaN : level;
    }
    return c;
}

// ---- diamond ----

// Brute force: every bar filters the whole pivot lists and fits its four lines afresh.
Vec diamond_reference(const Vec& h, const Vec& l, const Vec& c, double tol, double b, bool bottom, std::uint64_t m,
                      std::uint64_t lookback) {
    using patterns::helpers::Indices;
    const std::size_t n = c.size();
    Vec out(n, 0.0);
    if (n < lookback + 10) return out;
    const Indices peaks = patterns::helpers::find_peaks_internal(h, 1),
                  troughs = patterns::helpers::find_troughs_internal(l, 1);
    if (peaks.size() < 4 || troughs.size() < 4) return out;
    for (std::size_t v = lookback; v < n; ++v) {
        Indices hs, ls;
        for (auto i : peaks)
            if (i + lookback > v && i < v) hs.push_back(i);
        for (auto i : troughs)
            if (i + lookback > v && i < v) ls.push_back(i);
        if (hs.size() < 2 * m || ls.size() < 2 * m) continue;
        const Indices h1(hs.begin(), hs.begin() + hs.size() / 2), h2(hs.begin() + hs.size() / 2, hs.end());
        const Indices l1(ls.begin(), ls.begin() + ls.size() / 2), l2(ls.begin() + ls.size() / 2, ls.end());
        const auto fu1 = patterns::helpers::fit_line(h1, h), fu2 = patterns::helpers::fit_line(h2, h);
        const auto fl1 = patterns::helpers::fit_line(l1, l), fl2 = patterns::helpers::fit_line(l2, l);
        if (!(fu1.line[0] / fu1.mean > tol && fl1.line[0] / fl1.mean < -tol)) continue;
        if (!(fu2.line[0] / fu2.mean < -tol && fl2.line[0] / fl2.mean > tol)) continue;
        auto up = [&](double x) { return fu2.line[0] * x + fu2.line[1]; };
        auto lo = [&](double x) { return fl2.line[0] * x + fl2.line[1]; };
        const double x = static_cast<double>(v);
        if (lo(x) >= up(x)) continue;
        if (bottom && c[v - 1] <= up(x - 1) && c[v] > up(x) * (1 + b)) out[v] = 1.0;
        if (!bottom && c[v - 1] >= lo(x - 1) && c[v] < lo(x) * (1 - b)) out[v] = -1.0;
    }
    return out;
}

struct Bars {
    Vec o, h, l, c;
};

Vec diamond(const Bars& b, double tol, double brk, bool bottom, std::uint32_t m, std::uint32_t lookback) {
    auto got = patterns::diamond::diamond_internal(b.o, b.h, b.l, b.c, tol, brk, bottom, m, lookback);
    check(got.has_value(), "diamond returns a series");
    return got ? *got : Vec{};
}

// 50 bars around 100: swing highs on odd bars, swing lows on even ones. Their distance from 100
// grows from 1 at bar 0 to 5 at bar 20 and shrinks to `end` at bar 40; closes stay at 100
// except `close41`. With lookback 40 the window of bar 41 (bars 2..40) holds 19 swing highs and
// 20 swing lows; with `end` 1 the narrowing lines run at 101 / 99 at bar 40 and 100.8 / 99.2
// at bar 41, with `end` 0.15 they have crossed by bar 41.
Bars diamond_bars(double end, double close41) {
    Bars b;
    for (int i = 0; i < 50; ++i) {
        const double a = i <= 20 ? 1.0 + 4.0 * i / 20.0 : i <= 40 ? 5.0 - (5.0 - end) * (i - 20) / 20.0 : 1.0;
        b.h.push_back(i % 2 ? 100.0 + a : 100.1);
        b.l.push_back(i % 2 ? 99.9 : 100.0 - a);
        b.c.push_back(100.0);
    }
    b.c[41] = close41;
    b.h[41] = std::max(b.h[41], close41);
    b.l[41] = std::min(b.l[41], close41);
    b.o = b.c;
    return b;
}

Vec mark_at_41(double value) {
    Vec v(50, 0.0);
    v[41] = value;
    return v;
}

void test_diamond_worked() {
    const Vec none(50, 0.0);
    const Bars up = diamond_bars(1.0, 103.0), down = diamond_bars(1.0, 97.0);
    check(diamond(up, 0.0005, 0.0, true, 2, 40) == mark_at_41(1.0),
          "bottom breaks out at 41: " + str(diamond(up, 0.0005, 0.0, true, 2, 40)));
    check(diamond(down, 0.0005, 0.0, false, 2, 40) == mark_at_41(-1.0), "top breaks down at 41");
    check(diamond(up, 0.0005, 0.0, false, 2, 40) == none, "a rise is no top");
    check(diamond(down, 0.0005, 0.0, true, 2, 40) == none, "a fall is no bottom");
    // The close must clear the line by the threshold: 103 > 100.8 * 1.02 but not 100.8 * 1.03.
    check(diamond(up, 0.0005, 0.02, true, 2, 40) == mark_at_41(1.0), "threshold 0.02");
    check(diamond(up, 0.0005, 0.03, true, 2, 40) == none, "threshold 0.03");
    check(diamond(down, 0.0005, 0.03, false, 2, 40) == none, "top threshold 0.03");
    // With no threshold any close above the line breaks out.
    check(diamond(diamond_bars(1.0, 100.85), 0.0005, 0.0, true, 2, 40) == mark_at_41(1.0), "just above the line");
    check(diamond(diamond_bars(1.0, 100.75), 0.0005, 0.0, true, 2, 40) == none, "just below the line");
    // The widening half rises 0.2 a bar from about 101: relative slope about 0.002.
    check(diamond(up, 0.003, 0.0, true, 2, 40) == none, "slopes inside the tolerance");
    // Lines that have met by the tested bar: no diamond left to break out of.
    check(diamond(diamond_bars(0.15, 103.0), 0.0005, 0.0, true, 2, 40) == none, "narrowing lines have met");
    check(diamond(diamond_bars(0.15, 97.0), 0.0005, 0.0, false, 2, 40) == none, "narrowing lines have met, top");
    // The window of bar 41 holds 19 swing highs and 20 swing lows: enough for min_points 9
    // (18 of each), too few highs for 10.
    check(diamond(up, 0.0005, 0.0, true, 9, 40) == mark_at_41(1.0), "min_points 9");
    check(diamond(up, 0.0005, 0.0, true, 10, 40) == none, "min_points 10: 19 swing highs are too few");
    // A count that doubles past 32 bits must not wrap to zero.
    check(diamond(up, 0.0005, 0.0, true, 2147483648u, 40) == none, "min_points 2^31");
    check(diamond(up, 0.0005, 0.0, true, 4294967295u, 40) == none, "largest min_points");
    check(diamond(up, 0.0005, 0.0, true, 2, 4294967295u) == none, "largest lookback");
    // n must reach lookback + 10.
    Bars short_bars = up;
    for (Vec* v : {&short_bars.o, &short_bars.h, &short_bars.l, &short_bars.c}) v->pop_back();
    check(diamond(short_bars, 0.0005, 0.0, true, 2, 40) == Vec(49, 0.0), "49 bars for lookback 40");
    check(diamond(short_bars, 0.0005, 0.0, true, 2, 39)[41] == 1.0, "49 bars for lookback 39");
    // A missing swing high makes its line NaN: no diamond.
    Bars gap = up;
    gap.h[31] = NaN;
    check(diamond(gap, 0.0005, 0.0, true, 2, 40) == none, "NaN swing high");
    gap = up;
    gap.c[40] = NaN;
    check(diamond(gap, 0.0005, 0.0, true, 2, 40) == none, "NaN previous close");
}

void test_diamond_against_reference() {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> spread(0.0, 1.5);
    int marks = 0;
    for (int round = 0; round < 8; ++round) {
        Bars b;
        b.c = walk(rng, 400, round % 4 == 3 ? 23 : 0);
        for (double x : b.c) {
            b.h.push_back(std::round((x + spread(rng)) * 4) / 4);
            b.l.push_back(std::round((x - spread(rng)) * 4) / 4);
        }
        b.o = b.c;
        for (std::uint32_t lookback : {0u, 1u, 12u, 30u, 60u, 150u})
            for (std::uint32_t m : {0u, 1u, 2u, 3u})
                for (auto [tol, brk] : {std::pair{0.0005, 0.0}, std::pair{0.0, 0.002}, std::pair{-0.001, 0.0}})
                    for (bool bottom : {true, false}) {
                        const Vec got = diamond(b, tol, brk, bottom, m, lookback);
                        for (double x : got) marks += x != 0.0;
                        check(got == diamond_reference(b.h, b.l, b.c, tol, brk, bottom, m, lookback),
                              "diamond round " + std::to_string(round) + " lookback " + std::to_string(lookback) +
                                  " m " + std::to_string(m));
                    }
    }
    check(marks > 50, "random walks give diamond marks: " + std::to_string(marks));
}

void test_diamond_length_checks() {
    const Vec four(4, 1.0), three(3, 1.0);
    auto e = patterns::diamond::diamond_internal(four, four, four, three, 0.0005, 0.0, true, 2, 150);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 3 has length 3, expected 4", "diamond closes");
}

// ---- rounding ----

// Textbook least squares for one window: the augmented normal equations built from scratch,
// Gaussian elimination with partial pivoting, back substitution.
double parabola_c2(const Vec& y) {
    const std::size_t count = y.size();
    if (count < 3) return 0.0;
    double s[5] = {0, 0, 0, 0, 0}, t[3] = {0, 0, 0};
    for (std::size_t k = 0; k < count; ++k) {
        const double x = static_cast<double>(k), x2 = x * x;
        s[0] += 1.0;
        s[1] += x;
        s[2] += x2;
        s[3] += x2 * x;
        s[4] += x2 * x2;
        t[0] += y[k];
        t[1] += x * y[k];
        t[2] += x * x * y[k];
    }
    s[0] = static_cast<double>(count);
    double a[3][4] = {{s[0], s[1], s[2], t[0]}, {s[1], s[2], s[3], t[1]}, {s[2], s[3], s[4], t[2]}};
    for (int col = 0; col < 3; ++col) {
        int best = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[best][col])) best = r;
        for (int k = 0; k < 4; ++k) std::swap(a[col][k], a[best][k]);
        if (std::fabs(a[col][col]) < 1e-12) return 0.0;
        for (int r = col + 1; r < 3; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int k = col; k < 4; ++k) a[r][k] -= f * a[col][k];
        }
    }
    double c[3];
    for (int i = 2; i >= 0; --i) {
        double v = a[i][3];
        for (int j = i + 1; j < 3; ++j) v -= a[i][j] * c[j];
        c[i] = v / a[i][i];
    }
    return c[2];
}

Vec rounding_reference(const Vec& c, double tol, bool bottom, std::uint64_t lookback) {
    const std::size_t n = c.size();
    Vec out(n, 0.0);
    if (n < lookback + 2) return out;
    for (std::size_t v = std::max<std::uint64_t>(lookback, 1); v < n; ++v) {
        const Vec w(c.begin() + (v - lookback), c.begin() + v + 1);
        double sum = 0.0;
        for (double y : w) sum += y;
        const double l = static_cast<double>(lookback);
        const double curvature = parabola_c2(w) * (l * l) / (sum / static_cast<double>(w.size()));
        const double rim = (w.front() + w.back()) / 2.0;
        if (bottom && !(curvature < tol) && c[v - 1] <= rim && c[v] > rim) out[v] = 1.0;
        if (!bottom && !(curvature > -tol) && c[v - 1] >= rim && c[v] < rim) out[v] = -1.0;
    }
    return out;
}

Vec rounding(const Vec& c, double tol, bool bottom, std::uint32_t lookback) {
    auto got = patterns::rounding::rounding_internal(c, c, c, c, tol, bottom, lookback);
    check(got.has_value(), "rounding returns a series");
    return got ? *got : Vec{};
}

void test_rounding_against_reference() {
    std::mt19937_64 rng(11);
    int marks = 0;
    for (int round = 0; round < 12; ++round) {
        const Vec c = walk(rng, 300, round % 3 == 2 ? 37 : 0);
        for (std::uint32_t lookback : {0u, 1u, 2u, 3u, 5u, 20u, 120u})
            for (double tol : {0.01, 0.0, -0.01, 0.5})
                for (bool bottom : {true, false}) {
                    const Vec got = rounding(c, tol, bottom, lookback);
                    for (double x : got) marks += x != 0.0;
                    check(got == rounding_reference(c, tol, bottom, lookback),
                          "rounding round " + std::to_string(round) + " lookback " + std::to_string(lookback) +
                              " tol " + std::to_string(tol));
                }
    }
    check(marks > 100, "random walks give rounding marks: " + std::to_string(marks));
}

void test_rounding_worked() {
    // A saucer over bars 0..120 (110 down to 100 and back to 110), then 115 at bar 121: the
    // window of bars 1..121 has rim (109.67 + 115) / 2, crossed at bar 121 only.
    Vec c(122);
    for (std::size_t k = 0; k <= 120; ++k) c[k] = 100.0 + 10.0 * ((k - 60.0) / 60.0) * ((k - 60.0) / 60.0);
    c[121] = 115.0;
    Vec want(122, 0.0);
    want[121] = 1.0;
    check(rounding(c, 0.01, true, 120) == want, "saucer breaks out at bar 121: " + str(rounding(c, 0.01, true, 120)));
    check(rounding(c, 0.01, false, 120) == Vec(122, 0.0), "a saucer is no top");
    check(rounding(Vec(c.begin(), c.end() - 1), 0.01, true, 120) == Vec(121, 0.0), "121 bars: nothing tested");
    // Its curvature c2*L^2/mean is about 10/3600*14400/103 = 0.39: refused at tolerance 0.5.
    check(rounding(c, 0.5, true, 120) == Vec(122, 0.0), "curvature below tolerance");
    check(rounding(c, 0.3, true, 120) == want, "curvature above tolerance");

    Vec dome(c.size());
    for (std::size_t k = 0; k < c.size(); ++k) dome[k] = 300.0 - c[k];
    want[121] = -1.0;
    check(rounding(dome, 0.01, false, 120) == want, "dome breaks down at bar 121");
    check(rounding(dome, 0.01, true, 120) == Vec(122, 0.0), "a dome is no bottom");

    // A straight line crossed by a jump has next to no curvature over a long window.
    Vec line(122);
    for (std::size_t k = 0; k < line.size(); ++k) line[k] = 100.0 - 0.01 * k;
    line[121] = 101.0;
    check(rounding(line, 0.01, true, 120) == Vec(122, 0.0), "line: inside the tolerance");
    check(rounding(line, -1.0, true, 120)[121] == 1.0, "line: the crossing itself is there");
}

void test_rounding_edges() {
    const Vec c = {5, 1, 2, 3, 9, 0, 7};
    // Lookback 1 fits two points: coefficients 0, curvature 0, nothing with a positive tolerance.
    check(rounding(c, 0.01, true, 1) == Vec(c.size(), 0.0), "lookback 1 bottom");
    check(rounding(c, 0.01, false, 1) == Vec(c.size(), 0.0), "lookback 1 top");
    // Lookback 0 with a tolerance that every curvature passes: bar 0 has no previous close and
    // is left alone (the sanitizers catch a read before the series); a one-bar rim is never
    // crossed.
    for (double tol : {0.0, -1.0})
        for (bool bottom : {true, false}) {
            check(rounding(c, tol, bottom, 0) == Vec(c.size(), 0.0), "lookback 0");
            check(rounding({0.0, NaN}, tol, bottom, 0) == Vec(2, 0.0), "lookback 0 with zero and NaN closes");
        }
    // A NaN close inside the window makes the curvature NaN, which does not stop the rim test.
    const Vec with_nan = {1, 1, 1, NaN, 1, 3};
    check(rounding(with_nan, 0.01, true, 4) == Vec{0, 0, 0, 0, 0, 1}, "NaN curvature, bottom");
    const Vec negated = {-1, -1, -1, NaN, -1, -3};
    check(rounding(negated, 0.01, false, 4) == Vec{0, 0, 0, 0, 0, -1}, "NaN curvature, top");
    // A NaN at the window's first bar makes the rim NaN: no crossing.
    check(rounding({NaN, 1, 1, 1, 1, 3}, 0.01, true, 5) == Vec(6, 0.0), "NaN rim");
    // A lookback the series cannot hold, up to the largest count, gives zeros.
    check(rounding(c, 0.01, true, 4294967295u) == Vec(c.size(), 0.0), "largest lookback");
    check(rounding(c, 0.01, true, 6) == Vec(c.size(), 0.0), "n = L + 1");
}

void test_rounding_length_checks() {
    const Vec four(4, 1.0), three(3, 1.0);
    auto e = patterns::rounding::rounding_internal(four, four, three, four, 0.01, true, 1);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 2 has length 3, expected 4", "rounding lows");
    e = patterns::rounding::rounding_internal(three, four, four, four, 0.01, false, 1);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 1 has length 4, expected 3", "rounding highs");
}

}  // namespace

int main() {
    test_diamond_worked();
    test_diamond_against_reference();
    test_diamond_length_checks();
    test_rounding_against_reference();
    test_rounding_worked();
    test_rounding_edges();
    test_rounding_length_checks();
    return unit::finish();
}
