// The line-fit, bump-and-run and island detectors on inputs that Python cannot pass (NaN and
// infinite prices) and their own length checks.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/broadening.h"
#include "indicators/patterns/bump_and_run.h"
#include "indicators/patterns/channels.h"
#include "indicators/patterns/helpers.h"
#include "indicators/patterns/island_reversal.h"
#include "indicators/patterns/rectangle.h"
#include "strategies/utils/signals.h"

namespace {

using namespace indicators_core::patterns;
using Vec = std::vector<double>;
using indicators_core::error::SeriesResult;

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

std::string failure(const SeriesResult& r) { return r ? "" : r.error().message(); }
// Gives the last value of a series, or 99.0 when the call failed or returned nothing; 99.0 matches
// none of the 0, 1 and -1 the checks expect, so such a result fails the check.
double last(const SeriesResult& r) { return r && !r->empty() ? r->back() : 99.0; }

// Holds no opens: detect passes the closes in their place.
struct Bars {
    Vec highs, lows, closes;
};

// Zig-zag swings: kind 0 widening (broadening), 1 a rising channel, 2 a flat range after a
// decline (rectangle); the last close lies far beyond the lines (below for the rectangle).
Bars swings(std::size_t n, int kind) {
    Bars b;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        const bool odd = i % 2 == 1;
        // Widening: at bar 10 the high is 101 and the low 88, at bar 11 the high is 102.2 and the
        // low 88.9.
        if (kind == 0) {
            b.highs.push_back(100 + x * 0.2 * (odd ? 1.0 : 0.5));
            b.lows.push_back(90 - x * 0.2 * (odd ? 0.5 : 1.0));
        } else if (kind == 1) {
            // Parallel lines, both rising 0.2 a bar: odd bars add 1 to the high, even bars take 1
            // off the low.
            b.highs.push_back(100 + 0.2 * x + (odd ? 1.0 : 0.0));
            b.lows.push_back(95 + 0.2 * x - (odd ? 0.0 : 1.0));
        } else {
            // Flat range: highs alternate 104 and 105, lows 95 and 96.
            b.highs.push_back(104 + (odd ? 1.0 : 0.0));
            b.lows.push_back(96 - (odd ? 0.0 : 1.0));
        }
        // Closes sit mid-bar; in the flat range odd bars close at (105 + 96) / 2 = 100.5, even
        // bars at (104 + 95) / 2 = 99.5.
        b.closes.push_back((b.highs.back() + b.lows.back()) / 2);
    }
    // The first 60 closes fall from 130 by 0.5 a bar to 100.5 at bar 59, the decline the rectangle
    // needs before its range.
    if (kind == 2)
        for (std::size_t i = 0; i < 60; ++i) b.closes[i] = 130.0 - 0.5 * static_cast<double>(i);
    b.closes.back() = kind == 2 ? 10.0 : 1000.0;
    return b;
}

SeriesResult detect(int kind, const Bars& b) {
    // Closes stand in for opens; each detector gets its own minimum points, tolerances and
    // lookback of 40.
    if (kind == 0) return broadening::broadening(b.closes, b.highs, b.lows, b.closes, 1, 0.0005, 40);
    if (kind == 1) return channels::channels(b.closes, b.highs, b.lows, b.closes, 1, 0.0005, 0.5, 40);
    return rectangle::rectangle(b.closes, b.highs, b.lows, b.closes, 2, 0.01, -1.0, 40, 20, 0.03);
}

void test_length_checks() {
    const Vec four(4, 1.0), three(3, 1.0), big(300, 1.0), ten(10, 1.0);
    const std::string prefix = "Arrays must have equal length: Array at index ";
    // Runs the same length checks on five detectors, d selecting which one the lambda calls.
    for (int d = 0; d < 5; ++d) {
        auto run = [&](const Vec& o, const Vec& h, const Vec& l, const Vec& c) -> SeriesResult {
            switch (d) {
                case 0: return broadening::broadening(o, h, l, c, 3, 0.0005, 120);
                case 1: return channels::channels(o, h, l, c, 3, 0.0005, 0.5, 120);
                case 2: return rectangle::rectangle(o, h, l, c, 3, 0.0002, 0.01, 120, 30, 0.03);
                case 3: return bump_and_run::bump_and_run(o, h, l, c, 20, 0.001, 0.03, 80);
                default: return island_reversal::island_reversal(o, h, l, c, 2, 15);
            }
        };
        const std::string tag = " (detector " + std::to_string(d) + ")";
        // Highs of 10 bars against 300 opens report index 1 with the opens' length as the expected
        // one.
        unit::check_text(failure(run(big, ten, big, big)), prefix + "1 has length 10, expected 300", "highs" + tag);
        // Lows and closes are both short, but lows are checked first, so index 2 reports.
        unit::check_text(failure(run(four, four, three, three)), prefix + "2 has length 3, expected 4", "lows" + tag);
        unit::check_text(failure(run(three, three, three, four)), prefix + "3 has length 4, expected 3",
                         "closes" + tag);
        // Three equal bars pass the check and are too few for any mark.
        auto ok = run(three, three, three, three);
        unit::check(ok && *ok == Vec(3, 0.0), "short input gives zeros" + tag);
        auto empty = run({}, {}, {}, {});
        unit::check(empty && empty->empty(), "empty input" + tag);
    }
}

void test_missing_data_forms_no_line() {
    for (int kind = 0; kind < 3; ++kind) {
        const std::string tag = " (formation " + std::to_string(kind) + ")";
        // The rectangle fixture needs 100 bars because its first 60 are the decline.
        const Bars b = swings(kind == 2 ? 100 : 60, kind);
        // Each fixture must mark its last bar first, so that a later 0.0 shows the bad input alone
        // removed the mark.
        unit::check(last(detect(kind, b)) == (kind == 2 ? -1.0 : 1.0), "fixture marks its last bar" + tag);
        const std::size_t n = b.closes.size();
        // NaN or infinite swing values of either line, near the end of the last window
        for (double bad : {NaN, Inf, -Inf}) {
            for (int side = 0; side < 2; ++side) {
                Bars broken = b;
                Vec& v = side == 0 ? broken.highs : broken.lows;
                // Over bars n-12 to n-2, side 0 sets the swing highs (odd bars) to +|bad| and side
                // 1 the swing lows (even bars) to -|bad|; NaN stays NaN under fabs.
                for (std::size_t j = n - 12; j < n - 1; ++j)
                    if ((side == 0) == (j % 2 == 1)) v[j] = side == 0 ? std::fabs(bad) : -std::fabs(bad);
                // For NaN, bar n-3 is set as well, whichever side is broken.
                if (std::isnan(bad)) v[n - 3] = NaN;
                unit::check(last(detect(kind, broken)) == 0.0,
                            "non-finite swing value, side " + std::to_string(side) + tag);
            }
        }
        // sums that overflow although every value is finite
        Bars huge = b;
        // Every swing high becomes 1e308: each value is finite, but adding two of them overflows
        // to infinity.
        for (std::size_t j = 1; j + 1 < n; j += 2) huge.highs[j] = 1e308;
        unit::check(last(detect(kind, huge)) == 0.0, "overflowing sums" + tag);
        // a NaN close on either of the two bars
        for (std::size_t j : {n - 1, n - 2}) {
            Bars c = b;
            c.closes[j] = NaN;
            unit::check(last(detect(kind, c)) == 0.0, "NaN close" + tag);
        }
    }
}

void test_rectangle_single_nan_peak() {
    // One NaN swing high in the window: the upper line is undefined, so a fall through the
    // lower line is no rectangle breakdown.
    Bars b = swings(100, 2);
    unit::check(last(detect(2, b)) == -1.0, "rectangle fixture");
    // Bar 91 is odd, so it is one of the swing highs in the last 40-bar window.
    b.highs[91] = NaN;
    unit::check(last(detect(2, b)) == 0.0, "rectangle with a NaN swing high");
}

Bars bump(bool rising) {
    // With 85 bars, s is 4 and the centre 4 + 9.5 = 13.5, so the closes run along a line through
    // 100 at bar 13.5.
    const std::size_t k = 80, l = 20, n = k + 5, s = n - 1 - k;
    const double sign = rising ? 1.0 : -1.0, centre = static_cast<double>(s) + (l - 1) / 2.0;
    Bars b;
    for (std::size_t j = 0; j < n; ++j) b.closes.push_back(100.0 + sign * (static_cast<double>(j) - centre));
    // Bars 24 to 83 are lifted by 2 in the direction of the trend; the bound j + 1 < n leaves the
    // last bar out.
    for (std::size_t j = s + l; j + 1 < n; ++j) b.closes[j] += sign * 2.0;
    // Bar 34 gets 3 more on top.
    b.closes[s + l + 10] += sign * 3.0;
    // The last bar falls 2 below the line instead: rising, bar 83 closes at 171.5 and bar 84 at
    // 168.5.
    b.closes[n - 1] -= sign * 2.0;
    return b;
}

void test_bump_and_run() {
    auto run = [](const Vec& c) { return bump_and_run::bump_and_run(c, c, c, c, 20, 0.001, 0.03, 80); };
    unit::check(last(run(bump(true).closes)) == -1.0, "rising lead-in: sell");
    unit::check(last(run(bump(false).closes)) == 1.0, "falling lead-in: buy");
    Vec c = bump(true).closes;
    c[40] = NaN;  // inside the bump zone: ignored
    unit::check(last(run(c)) == -1.0, "NaN in the bump zone");
    c = bump(true).closes;
    c[10] = NaN;  // in the lead-in: no line
    unit::check(last(run(c)) == 0.0, "NaN in the lead-in");
    c = bump(true).closes;
    c[c.size() - 2] = NaN;
    unit::check(last(run(c)) == 0.0, "NaN previous close");
    // no lead-in: no mean, no slope
    const Vec d = bump(true).closes;
    // A lead-in of 0 bars marks nothing even with negative thresholds that any slope would pass.
    auto none = bump_and_run::bump_and_run(d, d, d, d, 0, -1.0, -1.0, 80);
    unit::check(none && *none == Vec(d.size(), 0.0), "empty lead-in marks nothing");
    // counts near the top of their range: no wrap-around in the length tests
    auto wide = bump_and_run::bump_and_run(d, d, d, d, 4294967295u, 0.001, 0.03, 4294967295u);
    unit::check(wide && *wide == Vec(d.size(), 0.0), "huge spans");
}

void test_island() {
    // Bar 1's low 11 clears bar 0's high 10 (gap up) and bar 4's high 8.5 is below bar 3's low
    // 11.2 (gap down): an island of three bars, inside 2 to 15, marked -1 at bar 4.
    const Vec h{10, 12, 12.5, 12.2, 8.5}, l{9, 11, 11.5, 11.2, 8};
    auto r = island_reversal::island_reversal(h, h, l, h, 2, 15);
    unit::check(r && *r == Vec{0, 0, 0, 0, -1}, "island worked example");
    Vec hn = h;
    // A comparison with NaN is false, so bar 4 shows no gap down.
    hn[4] = NaN;  // no gap down
    r = island_reversal::island_reversal(h, hn, l, h, 2, 15);
    unit::check(r && *r == Vec(5, 0.0), "NaN high finds no gap");
    // The widest count range, 0 to 4294967295, still admits the three-bar island.
    r = island_reversal::island_reversal(h, h, l, h, 0, 4294967295u);
    unit::check(r && r->back() == -1.0, "widest count range");
    // a bar gapping both ways meets its own gap down at length -1, admitted by no count
    const Vec h2{10, 9, 12, 20}, l2{9.5, 13, 11, 19};
    r = island_reversal::island_reversal(h2, h2, l2, h2, 0, 15);
    unit::check(r && (*r)[1] == 0.0, "bar gapping both ways");
}

void test_fit_line_without_points() {
    const Vec v{1, 2, 3};
    // With no points the line is 0, 0 and the mean NaN; one point gives the same flat line with
    // the mean at that point's value, v[1] = 2.
    auto none = helpers::fit_line({}, v);
    unit::check(none.line[0] == 0.0 && none.line[1] == 0.0 && std::isnan(none.mean), "no points");
    auto one = helpers::fit_line({1}, v);
    unit::check(one.line[0] == 0.0 && one.line[1] == 0.0 && one.mean == 2.0, "one point");
}

void test_huge_lookbacks() {
    const Bars b = swings(60, 1);
    // A lookback of 4294967295 against 60 bars leaves every bar unmarked.
    auto r = channels::channels(b.closes, b.highs, b.lows, b.closes, 1, 0.0, 0.5, 4294967295u);
    unit::check(r && *r == Vec(60, 0.0), "channels: lookback near the top of its range");
    r = rectangle::rectangle(b.closes, b.highs, b.lows, b.closes, 1, 1.0, 0.0, 4294967295u, 4294967295u, 0.0);
    unit::check(r && *r == Vec(60, 0.0), "rectangle: lookback and trend bars near the top");
    // lookback 0 and trend bars 0: the scan still starts at bar 1, with empty windows
    r = rectangle::rectangle(b.closes, b.highs, b.lows, b.closes, 0, 1.0, -1.0, 0, 0, -1.0);
    unit::check(r && (*r)[0] == 0.0, "rectangle: bar 0 is never marked");
}

void test_pattern_value_to_signal() {
    using strategies_core::utils::signals::pattern_value_to_signal;
    // Values must pass 0.5 strictly on either side: 0.5 and -0.5 give 0, NaN gives 0, and the
    // infinities give 1 and -1.
    const struct {
        double value;
        int signal;
    } cases[] = {{0.5, 0},   {0.5000001, 1}, {-0.5, 0}, {-0.6, -1}, {2.0, 1},
                 {-2.0, -1}, {0.0, 0},       {NaN, 0},  {Inf, 1},   {-Inf, -1}};
    for (const auto& c : cases)
        unit::check(pattern_value_to_signal(c.value) == c.signal, "signal of " + std::to_string(c.value));
}

}  // namespace

int main() {
    test_pattern_value_to_signal();
    test_length_checks();
    test_missing_data_forms_no_line();
    test_rectangle_single_nan_peak();
    test_bump_and_run();
    test_island();
    test_fit_line_without_points();
    test_huge_lookbacks();
    return unit::finish();
}
