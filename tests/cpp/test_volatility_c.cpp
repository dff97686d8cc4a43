// Unit test of the dispersion and annualized volatility library functions where no Python
// function reaches them: empty series (the Python functions refuse them first) and the check
// order of the z-score.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/volatility/annualized_volatility.h"
#include "indicators/volatility/dev.h"
#include "indicators/volatility/moving_standard_deviation.h"
#include "indicators/volatility/variance.h"
#include "indicators/volatility/z_score.h"

namespace {

using unit::check;
using Vec = std::vector<double>;
namespace vol = indicators_core::volatility;
// A quiet NaN, placed in series to show that period checks come before finiteness checks.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// An unexpected success fails with "<what>: no error" and returns before any message compare.
template <class T>
void check_error(const indicators_core::error::Result<T>& got, const std::string& want, const std::string& what) {
    if (got.has_value()) return check(false, what + ": no error");
    unit::check_text(got.error().message(), want, what);
}

void dispersion_checks() {
    const Vec empty, some{1, 2, 3};
    // With their default configs, dev, mstd and variance succeed on an empty series and return an
    // empty vector.
    for (const auto& r : {vol::dev::dev(empty), vol::moving_standard_deviation::mstd(empty), vol::variance::variance(empty)})
        check(r.has_value() && r->empty(), "empty in, empty out");
    // An explicit period 0 is refused even on an empty series, so the period check comes before
    // the empty-series shortcut.
    check_error(vol::dev::dev(empty, vol::dev::MeanAbsoluteDeviationConfig{0}), "Period must be greater than 0, got 0",
                "dev period 0 on an empty series");
    // Unlike the others, z_score with defaults needs at least 20 points, so an empty series is an
    // error.
    check_error(vol::z_score::z_score(empty), "Not enough data points. Need at least 20, got 0", "z-score empty");
    check_error(vol::z_score::z_score(empty, vol::z_score::ZScoreConfig{0}), "Period must be greater than 0, got 0",
                "z-score empty with period 0");
    // A NaN series with period 0 still gets the period message.
    check_error(vol::z_score::z_score(Vec{1, NaN, 3}, vol::z_score::ZScoreConfig{0}), "Period must be greater than 0, got 0",
                "z-score period before finiteness");
    check_error(vol::moving_standard_deviation::mstd(Vec{NaN}, vol::moving_standard_deviation::MSTDConfig{0}),
                "Period must be greater than 0, got 0", "mstd period before finiteness");
    const auto av = vol::annualized_volatility::annualized_volatility(empty);
    check(av.has_value() && av->empty(), "annualized volatility of nothing");
    // With a default period of 14, bars 0 to 12 are NaN and bar 13 is the first value, 0 because a
    // constant 2.5 has no deviation.
    const auto defaults = vol::dev::dev(Vec(14, 2.5));
    check(defaults.has_value() && std::isnan((*defaults)[12]) && (*defaults)[13] == 0.0, "dev default period 14");
    (void)some;
}

}  // namespace

// unit::finish turns the recorded checks into the exit code.
int main() {
    dispersion_checks();
    return unit::finish();
}
