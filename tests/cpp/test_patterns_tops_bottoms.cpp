// Unit test of the chart-pattern library code that no Python function reaches yet: the triple
// top/bottom detector against a plain loop written from its definition (a backward-free scan
// for the breakout), and the detectors' own length checks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/helpers.h"
#include "indicators/patterns/tops_bottoms.h"

namespace {

using unit::check;
using namespace indicators_core;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Triple rule, written out: consecutive pivots, separation, tolerance to the mean, middle
// pivot the extreme, neckline over the three (no level without a finite value), linear breakout
// scan.
std::vector<double> triple_reference(const std::vector<double>& h, const std::vector<double>& l,
                                     const std::vector<double>& c, double tol, bool bottom, std::uint64_t sep,
                                     std::uint32_t k) {
    std::vector<double> out(c.size(), 0.0);
    const auto p =
        bottom ? patterns::helpers::find_troughs_internal(l, k) : patterns::helpers::find_peaks_internal(h, k);
    const std::vector<double>& x = bottom ? l : h;
    for (std::size_t j = 1; j + 1 < p.size(); ++j) {
        const auto a = p[j - 1], b = p[j], e = p[j + 1];
        if (b - a < sep || e - b < sep) continue;
        const double m = (x[a] + x[b] + x[e]) / 3.0;
        if (std::fabs(x[a] - m) / m > tol || std::fabs(x[b] - m) / m > tol || std::fabs(x[e] - m) / m > tol) continue;
        if (bottom ? (x[b] > x[a] || x[b] > x[e]) : (x[a] > x[b] || x[e] > x[b])) continue;
        double neck = bottom ? -INFINITY : INFINITY;
        bool any = false;
        for (auto i = a; i <= e; ++i) {
            const double v = bottom ? h[i] : l[i];
            if (std::isnan(v)) continue;
            any = any || std::isfinite(v);
            if (bottom ? v > neck : v < neck) neck = v;
        }
        if (!any) continue;
        for (std::size_t i = e + 1; i < c.size(); ++i)
            if (bottom ? c[i] > neck : c[i] < neck) {
                out[i] = bottom ? 1.0 : -1.0;
                break;
            }
    }
    return out;
}

void test_triple_against_reference() {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> step(-3, 3);
    for (int round = 0; round < 40; ++round) {
        const std::size_t n = 400;
        std::vector<double> o(n), h(n), l(n), c(n);
        double level = 100.0;
        for (std::size_t i = 0; i < n; ++i) {
            level += step(rng) * 0.5;
            c[i] = level;
            h[i] = level + 1.0 + (i % 3) * 0.25;
            l[i] = level - 1.0 - (i % 2) * 0.25;
            o[i] = level;
        }
        if (round % 4 == 0) h[50] = l[51] = c[52] = NaN;
        if (round % 4 == 1)
            std::fill(h.begin() + 100, h.begin() + 140, -INFINITY),
                std::fill(l.begin() + 200, l.begin() + 240, INFINITY);
        for (bool bottom : {true, false})
            for (double tol : {0.01, 0.03, 0.2}) {
                auto got = patterns::triple_top_bottom::triple_top_bottom_internal(o, h, l, c, tol, bottom, 3, 2);
                check(got.has_value() && *got == triple_reference(h, l, c, tol, bottom, 3, 2),
                      "triple " + std::string(bottom ? "bottom" : "top") + " round " + std::to_string(round));
            }
    }
}

void test_triple_middle_pivot_rule() {
    // Three troughs within 1 % of their mean, the middle one above an outer one: no bottom.
    std::vector<double> l = {12, 10.0, 12, 12, 12, 10.1, 12, 12, 12, 10.05, 12, 14};
    std::vector<double> h(l.size()), c(l.size());
    for (std::size_t i = 0; i < l.size(); ++i) h[i] = c[i] = l[i] + 1.0;
    auto got = patterns::triple_top_bottom::triple_top_bottom_internal(l, h, l, c, 0.03, true, 2, 1);
    check(got.has_value() && *got == std::vector<double>(l.size(), 0.0), "middle trough higher: no mark");
    l[5] = 9.99;  // now the lowest of the three
    got = patterns::triple_top_bottom::triple_top_bottom_internal(l, h, l, c, 0.03, true, 2, 1);
    check(got.has_value() && (*got)[11] == 1.0, "middle trough lowest: breakout above 13 at bar 11");
}

void test_triple_neckline_needs_a_finite_value() {
    // Peaks at bars 1, 3 and 5 of equal height; the neckline is the lowest low of bars 1-5, and
    // closes of 13.5 follow. A neckline of 13.9 is broken at bar 6; bars 1-5 without a finite
    // low (infinities, NaN) give no neckline, so nothing is broken.
    const std::vector<double> h = {14, 15, 14, 15, 14, 15, 14, 14, 14, 14};
    const std::vector<double> c = {14.5, 14.5, 14.5, 14.5, 14.5, 14.5, 13.5, 13.5, 13.5, 13.5};
    for (double neck : {13.9, static_cast<double>(INFINITY), NaN, -static_cast<double>(INFINITY)}) {
        std::vector<double> l(h.size(), 13.0);
        std::fill(l.begin() + 1, l.begin() + 6, neck);
        std::vector<double> want(h.size(), 0.0);
        if (neck == 13.9) want[6] = -1.0;
        auto got = patterns::triple_top_bottom::triple_top_bottom_internal(c, h, l, c, 0.03, false, 1, 1);
        check(got.has_value() && *got == want, "triple top neckline " + std::to_string(neck));
        // The mirror: troughs at bars 1, 3 and 5, the neckline the highest high of bars 1-5.
        std::vector<double> mh(h.size()), ml(h.size()), mc(h.size());
        for (std::size_t i = 0; i < h.size(); ++i) mh[i] = 30 - l[i], ml[i] = 30 - h[i], mc[i] = 30 - c[i];
        if (neck != 13.9) want.assign(h.size(), 0.0);
        else want[6] = 1.0;
        got = patterns::triple_top_bottom::triple_top_bottom_internal(mc, mh, ml, mc, 0.03, true, 1, 1);
        check(got.has_value() && *got == want, "triple bottom neckline " + std::to_string(30 - neck));
    }
}

void test_length_checks() {
    const std::vector<double> four(4, 1.0), three(3, 1.0);
    auto e = patterns::double_top::double_top(four, four, three, four, std::nullopt, std::nullopt, std::nullopt);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 2 has length 3, expected 4", "double_top lows");
    e = patterns::triple_top_bottom::triple_top_bottom_internal(four, four, four, three, 0.03, false, 8, 2);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 3 has length 3, expected 4", "triple closes");
    e = patterns::double_bottom::double_bottom(three, four, four, four, std::nullopt, std::nullopt, std::nullopt);
    unit::check_text(e ? "" : e.error().message(),
                     "Arrays must have equal length: Array at index 1 has length 4, expected 3", "double_bottom highs");
}

void test_breakout_scan() {
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int> pick(0, 9);
    for (std::size_t n : {1u, 2u, 7u, 64u, 65u, 300u}) {
        std::vector<double> v(n);
        for (auto& x : v) x = pick(rng) == 0 ? NaN : pick(rng);
        for (bool below : {false, true}) {
            const patterns::helpers::BreakoutScan scan(v, below);
            for (std::size_t from = 0; from <= n; ++from)
                for (double level : {-1.0, 3.0, 8.5, 9.0, NaN}) {
                    std::size_t want = n;
                    for (std::size_t i = from; i < n; ++i)
                        if (below ? v[i] < level : v[i] > level) {
                            want = i;
                            break;
                        }
                    check(scan.first_beyond(from, level) == want, "breakout scan n=" + std::to_string(n));
                }
        }
    }
}

}  // namespace

int main() {
    test_triple_against_reference();
    test_triple_middle_pivot_rule();
    test_triple_neckline_needs_a_finite_value();
    test_length_checks();
    test_breakout_scan();
    return unit::finish();
}
