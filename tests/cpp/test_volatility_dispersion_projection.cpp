// Unit test of the dispersion, annualized volatility and projection oscillator library
// functions where no Python function reaches them: empty series (the Python functions refuse
// them first), the check order of the z-score and of the projection oscillator, and the
// rolling least-squares fits with their intercepts, general x values and odd arguments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "indicators/volatility/annualized_volatility.h"
#include "indicators/volatility/dev.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "indicators/volatility/projection_oscillator.h"
#include "indicators/volatility/variance.h"
#include "indicators/volatility/z_score.h"

namespace {

using unit::check;
using Vec = std::vector<double>;
namespace vol = indicators_core::volatility;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

template <class T>
void check_error(const indicators_core::error::Result<T>& got, const std::string& want, const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

// The fit of y against x over positions [s, e] by the textbook sums, in position order; y values
// that are all one finite number lie on the flat line through it.
std::pair<double, double> fit(const std::vector<std::uint64_t>& x, const Vec& y, std::size_t s, std::size_t e) {
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    bool one_y = true;
    for (std::size_t j = s; j <= e; ++j) {
        const double xd = static_cast<double>(x[j]);
        sx = sx + xd;
        sy = sy + y[j];
        sxy = sxy + xd * y[j];
        sxx = sxx + xd * xd;
        one_y = one_y && y[j] == y[e];
    }
    const double m = static_cast<double>(e - s + 1);
    const double den = m * sxx - sx * sx;
    if (!(std::fabs(den) > 1e-10)) return {0.0, 0.0};
    if (one_y && std::isfinite(y[e])) return {0.0, y[e]};
    const double slope = (m * sxy - sx * sy) / den;
    return {slope, (sy - sx * slope) / m};
}

void least_squares() {
    const std::vector<std::uint64_t> x{3, 7, 8, 20, 21, 22, 40, 41};
    const Vec y{1.0, 4.5, 4.0, 9.0, -2.0, 3.25, 7.0, 7.5};
    for (std::size_t period : {1u, 2u, 3u, 5u, 8u, 50u}) {
        const auto got = vol::projection_oscillator::moving_least_square(period, x, y);
        check(got.size() == y.size(), "one fit per y value");
        for (std::size_t i = 0; i < y.size(); ++i) {
            const std::size_t s = i + 1 > period ? i + 1 - period : 0;
            check(got[i] == fit(x, y, s, i), "fit " + std::to_string(i) + " period " + std::to_string(period));
        }
    }
    // Many chunks of windows, with gaps and repeats in x.
    std::vector<std::uint64_t> long_x(2200);
    Vec long_y(2200);
    for (std::size_t i = 0; i < long_x.size(); ++i) {
        long_x[i] = i / 2 * 3 + (i % 7 == 0 ? 5 : 0);
        long_y[i] = static_cast<double>((i * 7919) % 101) / 10.0 - 4.0;
    }
    // Runs of one repeated inexact value, long enough for whole windows, one across the border
    // between two chunks of windows.
    std::fill(long_y.begin() + 40, long_y.begin() + 60, 101.37);
    std::fill(long_y.begin() + 1020, long_y.begin() + 1040, 1e6 + 0.3);
    for (std::size_t period : {2u, 7u, 1100u}) {
        const auto got = vol::projection_oscillator::moving_least_square(period, long_x, long_y);
        bool same = got.size() == long_y.size();
        for (std::size_t i = 0; same && i < long_y.size(); ++i)
            same = got[i] == fit(long_x, long_y, i + 1 > period ? i + 1 - period : 0, i);
        check(same, "long series, period " + std::to_string(period));
    }
    // A line is fitted exactly: y = 2x + 1 over every window of two points or more.
    const std::vector<std::uint64_t> line_x{0, 1, 2, 3, 4};
    const auto line = vol::projection_oscillator::moving_least_square(3, line_x, Vec{1, 3, 5, 7, 9});
    check(line[0] == std::make_pair(0.0, 0.0), "one point: no fit");
    for (std::size_t i = 1; i < 5; ++i) check(line[i] == std::make_pair(2.0, 1.0), "line " + std::to_string(i));
    // Points at one height: the flat line through it, from two points on; with one x, no fit.
    const auto level =
        vol::projection_oscillator::moving_least_square(3, line_x, Vec{101.37, 101.37, 101.37, 101.37, 5});
    check(level[0] == std::make_pair(0.0, 0.0) && level[1] == std::make_pair(0.0, 101.37) &&
              level[2] == std::make_pair(0.0, 101.37) && level[3] == std::make_pair(0.0, 101.37) &&
              level[4].first != 0.0,
          "one height");
    const auto one_x =
        vol::projection_oscillator::moving_least_square(3, std::vector<std::uint64_t>{4, 4, 4}, Vec{2, 2, 2});
    check(one_x[2] == std::make_pair(0.0, 0.0), "one height, one x: no fit");
    // A NaN makes the slope of the windows holding it NaN.
    const auto with_nan = vol::projection_oscillator::moving_least_square(2, line_x, Vec{1, NaN, 5, 7, 9});
    check(std::isnan(with_nan[1].first) && std::isnan(with_nan[2].first) && with_nan[3].first == 2.0, "NaN y");
    // Odd arguments: period 0, fewer x than y values, nothing at all.
    const auto zero = vol::projection_oscillator::moving_least_square(0, line_x, Vec{1, 3, 5});
    check(zero.size() == 3 && zero[2] == std::make_pair(0.0, 0.0), "period 0: no fit");
    const auto short_x =
        vol::projection_oscillator::moving_least_square(3, std::vector<std::uint64_t>{0, 1}, Vec{1, 3, 5});
    check(short_x.size() == 3 && short_x[1] == std::make_pair(2.0, 1.0) && short_x[2] == std::make_pair(0.0, 0.0),
          "positions without an x value have no fit");
    check(vol::projection_oscillator::moving_least_square(3, {}, {}).empty(), "no values");
}

void projection_checks() {
    using vol::projection_oscillator::po;
    const Vec three{1, 2, 3}, two{1, 2}, empty;
    check_error(po(three, two, three), "Arrays must have equal length: Array at index 1 has length 2, expected 3",
                "lows length");
    check_error(po(three, three, two, 0, 0), "Arrays must have equal length: Array at index 2 has length 2, expected 3",
                "closes length first");
    check_error(po(empty, empty, empty, 0, 0), "Highs, lows, and closings arrays cannot be empty", "empty first");
    check_error(po(three, three, three, 0, 3), "Period must be greater than 0, got 0", "period");
    check_error(po(three, three, three, 3, 0), "Period must be greater than 0, got 0", "smooth");
    const auto defaults = po(Vec{12, 13, 14}, Vec{10, 10, 11}, Vec{11, 12, 12.5});
    check(defaults.has_value() && defaults->po_result.size() == 3 && std::isnan(defaults->spo_result[1]) &&
              !std::isnan(defaults->spo_result[2]),
          "default smoothing over 3 bars");
}

void dispersion_checks() {
    const Vec empty, some{1, 2, 3};
    for (const auto& r :
         {vol::dev::dev(empty), vol::moving_standard_deviation::mstd(empty), vol::variance::variance(empty)})
        check(r.has_value() && r->empty(), "empty in, empty out");
    check_error(vol::dev::dev(empty, vol::dev::MeanAbsoluteDeviationConfig{0}), "Period must be greater than 0, got 0",
                "dev period 0 on an empty series");
    check_error(vol::z_score::z_score(empty), "Not enough data points. Need at least 20, got 0", "z-score empty");
    check_error(vol::z_score::z_score(empty, vol::z_score::ZScoreConfig{0}), "Period must be greater than 0, got 0",
                "z-score empty with period 0");
    check_error(vol::z_score::z_score(Vec{1, NaN, 3}, vol::z_score::ZScoreConfig{0}),
                "Period must be greater than 0, got 0", "z-score period before finiteness");
    check_error(vol::moving_standard_deviation::mstd(Vec{NaN}, vol::moving_standard_deviation::MSTDConfig{0}),
                "Period must be greater than 0, got 0", "mstd period before finiteness");
    const auto av = vol::annualized_volatility::annualized_volatility(empty);
    check(av.has_value() && av->empty(), "annualized volatility of nothing");
    const auto defaults = vol::dev::dev(Vec(14, 2.5));
    check(defaults.has_value() && std::isnan((*defaults)[12]) && (*defaults)[13] == 0.0, "dev default period 14");
    (void)some;
}

}  // namespace

int main() {
    least_squares();
    projection_checks();
    dispersion_checks();
    return unit::finish();
}
