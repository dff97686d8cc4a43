/*
 * Builds the texts that name a JSON value in reader messages. describe picks the wording by the
 * value's kind, formats doubles through double_text, and formats strings through quoted. quoted
 * walks the bytes as UTF-8 code points with next_code_point and escapes what needs_unicode_escape
 * marks.
 */
#include "json/describe.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace json {

std::string double_text(double d) {
    // Zero is settled first from the sign bit, since -0.0 compares equal to 0.0.
    if (d == 0.0) return std::signbit(d) ? "-0.0" : "0.0";
    // Scientific form with the shortest round-trip digits, e.g. "-1.5e-07".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));

    std::string out;
    if (sci.front() == '-') {
        out.push_back('-');
        sci.remove_prefix(1);
    }
    const auto e_pos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e_pos))
        if (c != '.') digits.push_back(c);
    // digits holds the significand without its point; atoi reads the signed exponent text, so
    // "-07" gives -7 and "+01" gives 1.
    const int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());

    // Example: 14.0 is "1.4e+01", so digits "14", exponent 1, int_len 2, giving "14" then ".0".
    // 0.00001 is "1e-05", giving "0.", four zeros and "1".
    if (exponent >= -5 && exponent <= 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto int_len = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
                out += ".0";
            } else {
                out += digits.substr(0, int_len);
                out += '.';
                out += digits.substr(int_len);
            }
        }
        return out;
    }
    // Outside that range the point follows the first digit and the exponent loses its padding, so
    // "1.5e-07" becomes "1.5e-7".
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
    return out;
}

namespace {

// Decodes one UTF-8 scalar value at text[i], advancing i. A malformed byte decodes as
// U+FFFD and advances by one, so any byte string can be quoted.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    // A continuation byte (0x80 to 0xBF) as lead gets length 0 and is refused, as is a sequence
    // running past the end.
    std::size_t len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    if (len == 0 || b0 > 0xF4 || i + len > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // 0x7F >> len keeps the lead's payload bits: 5 for two bytes, 4 for three, 3 for four. C3 A9
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = b0 & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t min_for_len[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 80 decodes to 0, below 0x80), values past U+10FFFF and
    // surrogates.
    if (c < min_for_len[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += len;
    return c;
}

}  // namespace

std::string quoted(std::string_view text) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t c = next_code_point(text, i);
        switch (c) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\t': out += "\\t"; continue;
            case '\r': out += "\\r"; continue;
            case '\n': out += "\\n"; continue;
            case '\0': out += "\\0"; continue;
            default: break;
        }
        if (needs_unicode_escape(c)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u{%x}", static_cast<unsigned>(c));
            out += hex;
        } else {
            // Otherwise the bytes just decoded are copied as they stand.
            out.append(text.substr(start, i - start));
        }
    }
    out += '"';
    return out;
}

std::string describe(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_bool()) return v.as_bool() ? "boolean `true`" : "boolean `false`";
    if (v.is_u64()) return "integer `" + std::to_string(v.as_u64()) + "`";
    if (v.is_i64()) return "integer `" + std::to_string(v.as_i64()) + "`";
    if (v.is_double()) return "floating point `" + double_text(v.as_double()) + "`";
    if (v.is_string()) return "string " + quoted(v.as_string());
    if (v.is_array()) return "sequence";
    return "map";
}

}  // namespace json
