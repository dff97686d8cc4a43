#pragma once
// The few checks the C++ unit tests share: each failure is printed and counted, and the test's
// exit status reports whether any failed.
#include <cstdio>
#include <string>
#include <string_view>

namespace unit {

inline int failures = 0;

inline void check(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

inline void check_text(std::string_view got, std::string_view want, const std::string& what) {
    check(got == want, what + ": got [" + std::string(got) + "] want [" + std::string(want) + "]");
}

// The exit status of main: 0 when nothing failed.
inline int finish() {
    std::printf(failures ? "%d failure(s)\n" : "all passed\n", failures);
    return failures ? 1 : 0;
}

}  // namespace unit
