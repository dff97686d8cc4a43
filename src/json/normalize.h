#pragma once
// Rewrites every object key that contains "_" into camelCase, at every depth, so that
// configurations may be written "fast_period" or "fastPeriod".
#include <string>
#include <string_view>

#include "json/json.h"

namespace json {

// The full upper-case form (UTF-8) of one non-ASCII character given as UTF-8. The module
// layer supplies the interpreter's own mapping; ASCII never reaches it. An exception the
// function throws (such as memory exhaustion) passes through normalize_config unchanged.
using UpperCase = std::string (*)(std::string_view utf8_char);

// The key rewritten: each run of underscores is dropped and the character after it
// upper-cased ("a".."z" to ASCII capitals, anything else through `upper`); nothing is
// lower-cased. A key without "_" is returned unchanged.
std::string camel_case_key(std::string_view key, UpperCase upper);

// Normalises a whole value. Of several keys of one object that rewrite to the same key,
// the one whose given spelling is greatest in byte order keeps its value.
Json normalize_config(Json value, UpperCase upper);

}  // namespace json
