// Unit test of what only the strategies reach in the flag, triangle and wedge detectors: their
// own length checks (the Python functions refuse unequal arrays before calling them).
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/flags_pennants.h"
#include "indicators/patterns/triangles_wedges.h"

namespace {

using namespace indicators_core;

void expect_mismatch(const error::SeriesResult& got, int index, std::size_t length, std::size_t expected,
                     const std::string& what) {
    unit::check_text(got ? "" : got.error().message(),
                     "Arrays must have equal length: Array at index " + std::to_string(index) + " has length " +
                         std::to_string(length) + ", expected " + std::to_string(expected),
                     what);
}

void test_length_checks() {
    const std::vector<double> five(5, 1.0), four(4, 1.0), none;
    constexpr auto no = std::nullopt;
    // Highs, then lows, then closes are compared with the opens; the first difference reports.
    expect_mismatch(patterns::flags_pennants::flags_pennants(five, four, four, five, no, no, no), 1, 4, 5,
                    "flags highs");
    expect_mismatch(patterns::flags_pennants::flags_pennants(four, four, four, none, no, no, no), 3, 0, 4,
                    "flags closes");
    expect_mismatch(patterns::triangles::triangles(five, five, four, five, no, no, no), 2, 4, 5, "triangles lows");
    expect_mismatch(patterns::triangles::triangles(none, none, none, four, no, no, no), 3, 4, 0, "triangles closes");
    expect_mismatch(patterns::wedges::wedges(four, five, five, five, no, no, no), 1, 5, 4, "wedges highs");
    expect_mismatch(patterns::wedges::wedges(five, five, five, four, no, no, no), 3, 4, 5, "wedges closes");

    // Equal lengths, even empty ones, give the series of zeros.
    for (auto got : {patterns::flags_pennants::flags_pennants(none, none, none, none, no, no, no),
                     patterns::triangles::triangles(none, none, none, none, no, no, no),
                     patterns::wedges::wedges(none, none, none, none, 0u, no, 0u)})
        unit::check(got.has_value() && got->empty(), "empty input gives an empty series");
    auto flags = patterns::flags_pennants::flags_pennants(four, four, four, four, 0u, 0u, no);
    unit::check(flags.has_value() && *flags == std::vector<double>(4, 0.0), "four bars are too few for any flag");
}

}  // namespace

int main() {
    test_length_checks();
    return unit::finish();
}
