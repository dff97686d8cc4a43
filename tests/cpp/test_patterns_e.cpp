// Unit tests of the chart-pattern detectors that only the strategies call: each against a
// plain loop written from its definition, worked series, and the detectors' length checks.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "indicators/patterns/rounding.h"
#include "check.h"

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
    unit::check_text(e ? "" : e.error().message(), "Arrays must have equal length: Array at index 2 has length 3, expected 4",
                     "rounding lows");
    e = patterns::rounding::rounding_internal(three, four, four, four, 0.01, false, 1);
    unit::check_text(e ? "" : e.error().message(), "Arrays must have equal length: Array at index 1 has length 4, expected 3",
                     "rounding highs");
}

}  // namespace

int main() {
    test_rounding_against_reference();
    test_rounding_worked();
    test_rounding_edges();
    test_rounding_length_checks();
    return unit::finish();
}
