#pragma once
// Texts that describe a JSON value inside reader messages, such as
// "invalid type: floating point `14.0`, expected u32".
#include <string>
#include <string_view>

#include "json/json.h"

namespace json {

// The value found where something else was expected: "null", "boolean `true`",
// "integer `-5`", "floating point `14.0`", "string \"x\"", "sequence", "map".
std::string describe(const Json& v);

// Shortest decimal text that reads back as the same double. Positional for decimal
// exponents -5 to 15, a whole number ending in ".0" ("14.0", "0.00001"); otherwise
// "1e+16", "1.5e-7", "2.5e+20". Zero is "0.0", negative zero "-0.0".
std::string double_text(double d);

// The text between double quotes; quote, backslash, tab, CR, LF and NUL escaped as \" \\ \t
// \r \n \0, every other non-printable or combining character as \u{hex}.
std::string quoted(std::string_view text);

// True for a code point that quoted() writes as \u{hex}: not printable (controls, format
// characters, separators other than the space, surrogates, private use, unassigned) or a
// combining mark (general category Mn or Me). Tables in unicode_tables.cpp.
bool needs_unicode_escape(char32_t c);

}  // namespace json
