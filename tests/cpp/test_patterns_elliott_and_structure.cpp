// The Elliott-wave and break-of-structure detectors' own length checks, which the Python
// functions never reach (their array checks report first).
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/patterns/break_of_structure.h"
#include "indicators/patterns/elliott_wave.h"

namespace {

using namespace indicators_core::patterns;

// Returns the error message, or an empty string when the call succeeded, so check_text compares
// the exact message and a call that wrongly succeeds shows up as an empty text against the
// expected one.
std::string failure(const indicators_core::error::SeriesResult& r) { return r ? "" : r.error().message(); }

// The opens (index 0) set the expected length; highs, lows and closes are compared with it in that
// order, and only the first difference is reported.
void test_elliott_length_checks() {
    const std::vector<double> four(4, 1.0), three(3, 1.0);
    const auto none = std::nullopt;
    unit::check_text(failure(elliott_wave::elliott_wave(four, three, four, four, none, none, none, none, none, none)),
                     "Arrays must have equal length: Array at index 1 has length 3, expected 4", "elliott highs");
    // Lows and closes are both three long, yet only index 2 is named, because lows are compared
    // first.
    unit::check_text(failure(elliott_wave::elliott_wave(four, four, three, three, none, none, none, none, none, none)),
                     "Arrays must have equal length: Array at index 2 has length 3, expected 4", "elliott lows first");
    // With three opens the expected length is 3, so the longer closes are the ones reported.
    unit::check_text(failure(elliott_wave::elliott_wave(three, three, three, four, none, none, none, none, none, none)),
                     "Arrays must have equal length: Array at index 3 has length 4, expected 3", "elliott closes");
    // Equal lengths pass the check even with three bars and every option left empty, and give one
    // zero per bar.
    auto ok = elliott_wave::elliott_wave(three, three, three, three, none, none, none, none, none, none);
    unit::check(ok && *ok == std::vector<double>(3, 0.0), "elliott short input: zeros");
}

void test_break_of_structure_length_checks() {
    const std::vector<double> four(4, 1.0), three(3, 1.0);
    unit::check_text(
        failure(break_of_structure::break_of_structure(four, three, four, std::nullopt, std::nullopt, std::nullopt)),
        "Arrays must have equal length: Array at index 1 has length 3, expected 4", "bos lows");
    // Passing explicit options does not change the order of the checks: the short closes at index
    // 2 still report against the four highs.
    unit::check_text(failure(break_of_structure::break_of_structure(four, four, three, 1, "either", 2)),
                     "Arrays must have equal length: Array at index 2 has length 3, expected 4", "bos closes");
    const std::vector<double> empty;
    auto ok = break_of_structure::break_of_structure(empty, empty, empty, 0, std::nullopt, std::nullopt);
    unit::check(ok && ok->empty(), "bos empty input: empty result");
}

}  // namespace

int main() {
    test_elliott_length_checks();
    test_break_of_structure_length_checks();
    return unit::finish();
}
