// Unit test of the length checks of the head-and-shoulders, power-of-three, engulfing and star
// detectors, which their Python functions never reach (the arrays are validated first).
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/engulfing.h"
#include "indicators/patterns/head_and_shoulders.h"
#include "indicators/patterns/power_of_three.h"
#include "indicators/patterns/stars.h"

namespace {

using namespace indicators_core;
using error::SeriesResult;

// An empty text stands for success, so a result that unexpectedly succeeds fails the text
// comparison instead of being skipped; the expected message is the fixed length-mismatch prefix
// followed by the detail.
void expect_mismatch(const SeriesResult& r, const std::string& detail, const std::string& what) {
    unit::check_text(r ? "" : r.error().message(), "Arrays must have equal length: " + detail, what);
}

void test_length_checks() {
    // All values are 1.0, so only the lengths differ: five sets the length, and four and six are
    // one bar short and one bar long.
    const std::vector<double> five(5, 1.0), four(4, 1.0), six(6, 1.0);
    // none is passed for each trailing std::nullopt argument, so only the series lengths vary
    // between calls.
    const std::nullopt_t none = std::nullopt;
    using patterns::engulfing::bearish_engulfing;
    using patterns::engulfing::bullish_engulfing;
    using patterns::head_and_shoulders::head_and_shoulders;
    using patterns::power_of_three::power_of_three;
    using patterns::stars::stars;

    // The detail names the array at index 1, the highs, and its length 4 against the 5 of the
    // array at index 0.
    expect_mismatch(bullish_engulfing(five, four, five, five), "Array at index 1 has length 4, expected 5",
                    "bullish highs");
    expect_mismatch(bearish_engulfing(five, five, six, five), "Array at index 2 has length 6, expected 5",
                    "bearish lows");
    expect_mismatch(stars(five, five, five, four, none, none), "Array at index 3 has length 4, expected 5",
                    "stars closes");
    // The expected length comes from the array at index 0, so here 4 is the expected length and
    // the array of 5 is the one reported.
    expect_mismatch(head_and_shoulders(four, five, five, five, none, none, none),
                    "Array at index 1 has length 5, expected 4", "head and shoulders highs");
    expect_mismatch(head_and_shoulders(five, five, five, six, none, none, none),
                    "Array at index 3 has length 6, expected 5", "head and shoulders closes");
    // Both index 1 (4) and index 2 (6) differ from 5, and the message names index 1, so the first
    // mismatching array is the one reported.
    expect_mismatch(power_of_three(five, four, six, none, none, none, none),
                    "Array at index 1 has length 4, expected 5", "power of three lows");
    // With index 1 matching, the mismatch at index 2 is reported.
    expect_mismatch(power_of_three(five, five, six, none, none, none, none),
                    "Array at index 2 has length 6, expected 5", "power of three closes");

    // Equal lengths: all-zero series of that length (too few bars for any of them).
    for (const SeriesResult& r : {bullish_engulfing(five, five, five, five), stars(five, five, five, five, none, none),
                                  head_and_shoulders(five, five, five, five, none, none, none),
                                  power_of_three(five, five, five, none, none, none, none)})
        unit::check(r && *r == std::vector<double>(5, 0.0), "equal lengths give the all-zero series");
}

}  // namespace

// Runs the checks, then returns unit::finish()'s value as the exit status.
int main() {
    test_length_checks();
    return unit::finish();
}
