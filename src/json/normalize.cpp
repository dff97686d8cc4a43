#include "json/normalize.h"

#include <algorithm>

namespace json {

namespace {

// Length in bytes of the UTF-8 sequence that starts with byte b (1 for a stray byte).
std::size_t utf8_length(unsigned char b) {
    if (b >= 0xF0) return 4;
    if (b >= 0xE0) return 3;
    if (b >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string camel_case_key(std::string_view key, UpperCase upper) {
    if (key.find('_') == std::string_view::npos) return std::string(key);
    std::string out;
    out.reserve(key.size());
    bool upper_next = false;
    std::size_t i = 0;
    while (i < key.size()) {
        const auto b = static_cast<unsigned char>(key[i]);
        if (b == '_') {
            upper_next = true;
            ++i;
            continue;
        }
        const std::size_t len = std::min(utf8_length(b), key.size() - i);
        const std::string_view ch = key.substr(i, len);
        i += len;
        if (!upper_next) {
            out += ch;
        } else if (b < 0x80) {
            out += (b >= 'a' && b <= 'z') ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b);
        } else {
            out += upper(ch);
        }
        upper_next = false;
    }
    return out;
}

Json normalize_config(Json value, UpperCase upper) {
    if (value.is_numbers()) return value;  // numbers only: no key to rewrite
    if (value.is_array()) {
        for (Json& item : value.as_array()) item = normalize_config(std::move(item), upper);
        return value;
    }
    if (!value.is_object()) return value;
    Object& in = value.as_object();
    Object out;
    // Entries are taken in ascending order of the given keys and a later one replaces an
    // earlier one with the same rewritten key, so the greatest given spelling wins.
    while (!in.empty()) {
        auto node = in.extract(in.begin());
        if (node.key().find('_') != std::string::npos) node.key() = camel_case_key(node.key(), upper);
        node.mapped() = normalize_config(std::move(node.mapped()), upper);
        auto result = out.insert(std::move(node));
        if (!result.inserted) result.position->second = std::move(result.node.mapped());
    }
    return Json(std::move(out));
}

}  // namespace json
