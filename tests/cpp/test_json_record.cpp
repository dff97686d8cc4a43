// Unit test of the JSON record engine where no Python function reaches it yet.
// Build and run: tests/cpp/run.sh
#include <cmath>
#include <cstdio>
#include <string>

#include "check.h"
#include "factors/records.h"
#include "json/describe.h"
#include "json/normalize.h"
#include "json/record.h"

using json::Array;
using json::Json;
using json::Object;

namespace {

using unit::check;

// A successful read counts as a failure. An error must match the wanted text exactly, character
// for character.
template <class T>
void expect_error(const std::expected<T, std::string>& r, const std::string& want, const std::string& what) {
    if (r) return check(false, what + ": read, expected error " + want);
    check(r.error() == want, what + ": got [" + r.error() + "] want [" + want + "]");
}

// Registered under the name BBConfig, so that is the name its errors quote. Two fields give the
// "expected `period` or `stdDev`" wording.
struct TwoConfig {
    std::optional<std::uint32_t> period;
    std::optional<double> stdDev;
    static constexpr auto json_table() {
        return json::table<TwoConfig>("BBConfig", {{"period", &TwoConfig::period}, {"stdDev", &TwoConfig::stdDev}});
    }
};

// Holds one field of each kind the reader supports. With seven fields, unknown-key errors switch
// to the "one of" list wording.
struct AllKinds {
    std::optional<std::uint32_t> u;
    std::optional<std::int32_t> i;
    std::optional<double> f;
    std::optional<std::string> s;
    std::optional<bool> b;
    std::optional<std::vector<double>> fl;
    std::optional<std::vector<std::string>> sl;
    static constexpr auto json_table() {
        using A = AllKinds;
        return json::table<A>(
            "AllKinds",
            {{"u", &A::u}, {"i", &A::i}, {"f", &A::f}, {"s", &A::s}, {"b", &A::b}, {"fl", &A::fl}, {"sl", &A::sl}});
    }
};

// A table with no fields at all, to test the empty-config messages.
struct NoFields {
    static constexpr auto json_table() { return json::table<NoFields>("BuyAndHoldConfig"); }
};

// Builds an object from key/value pairs, which keeps the test cases short.
Json obj(std::initializer_list<std::pair<const std::string, Json>> kv) { return Json(Object(kv)); }

// Uppercases only these two characters and returns everything else unchanged. The ß case maps one
// character to two, which checks that key conversion accepts a longer result.
std::string upper_stub(std::string_view ch) {
    if (ch == "\xC3\xA9") return "\xC3\x89";  // é -> É
    if (ch == "\xC3\x9F") return "SS";        // ß -> SS
    return std::string(ch);
}

// The cases set the number format. Whole numbers keep ".0", numbers print in plain digits up to
// 1e15 and switch to exponent form at 1e16, positive exponents carry "+", and the shortest digits
// that round-trip are used (1/3 prints as sixteen 3s).
void test_double_text() {
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {14.0, "14.0"},
        {2.5, "2.5"},
        {0.00001, "0.00001"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1.5e-7, "1.5e-7"},
        {2.5e20, "2.5e+20"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-3.25, "-3.25"},
        {0.1, "0.1"},
        {123456.789, "123456.789"},
        {1.0 / 3.0, "0.3333333333333333"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.000012345, "0.000012345"},
    };
    // The failure message shows both the produced text and the wanted text.
    for (auto& c : cases)
        check(json::double_text(c.v) == c.text, "double_text " + json::double_text(c.v) + " vs " + c.text);
}

void test_quoted() {
    check(json::quoted("14") == "\"14\"", "plain");
    check(json::quoted("a\"b\\c\td\re\nf") == "\"a\\\"b\\\\c\\td\\re\\nf\"", "escapes");
    check(json::quoted(std::string("x\0y", 3)) == "\"x\\0y\"", "nul");
    check(json::quoted("\x01\x7f") == "\"\\u{1}\\u{7f}\"", "controls");
    check(json::quoted("e\xCC\x81") == "\"e\\u{301}\"", "combining acute");
    check(json::quoted("\xC3\xA9 \xE2\x82\xAC'") == "\"\xC3\xA9 \xE2\x82\xAC'\"", "printable non-ascii");
    check(json::quoted("\xE2\x80\xA8") == "\"\\u{2028}\"", "line separator");
    check(json::quoted("\xC2\xA0") == "\"\\u{a0}\"", "no-break space");
}

// Arrays are read by position and objects by key. The cases also fix which error wins when several
// apply.
void test_config_reader() {
    using json::read_config;
    expect_error(read_config<TwoConfig>(Json(Array{})), "invalid length 0, expected struct BBConfig with 2 elements",
                 "empty array");
    expect_error(read_config<TwoConfig>(Json(Array{Json(20)})),
                 "invalid length 1, expected struct BBConfig with 2 elements", "short");
    // The string is rejected before the extra item is counted, because items are read in order and
    // the overlength is found only after the declared fields.
    expect_error(read_config<TwoConfig>(Json(Array{Json(20), Json("x"), Json(5)})),
                 "invalid type: string \"x\", expected f64", "item before length");
    expect_error(read_config<TwoConfig>(Json(Array{Json(20), Json(1.0), Json("y")})),
                 "invalid length 3, expected fewer elements in array", "long");
    expect_error(read_config<TwoConfig>(obj({{"stdDevs", Json(3)}})),
                 "unknown field `stdDevs`, expected `period` or `stdDev`", "unknown");
    // An integral float is still refused for an integer field.
    expect_error(read_config<TwoConfig>(obj({{"period", Json(14.0)}})),
                 "invalid type: floating point `14.0`, expected u32", "float for u32");
    expect_error(read_config<TwoConfig>(obj({{"period", Json(-1)}})), "invalid value: integer `-1`, expected u32",
                 "negative");
    // 2^32 is one past the u32 range.
    expect_error(read_config<TwoConfig>(obj({{"period", Json(std::uint64_t{4294967296})}})),
                 "invalid value: integer `4294967296`, expected u32", "too large");
    expect_error(read_config<TwoConfig>(Json(5)), "invalid type: integer `5`, expected struct BBConfig", "number");
    expect_error(read_config<TwoConfig>(Json()), "invalid type: null, expected struct BBConfig", "null");
    // Keys are read in the object's order. "aa" comes before "period", so the unknown key is
    // reported first; "zz" comes after, so period's type error wins.
    expect_error(read_config<TwoConfig>(obj({{"aa", Json(1)}, {"period", Json("x")}})),
                 "unknown field `aa`, expected `period` or `stdDev`", "aa first");
    expect_error(read_config<TwoConfig>(obj({{"zz", Json(1)}, {"period", Json("x")}})),
                 "invalid type: string \"x\", expected u32", "period first");

    // A null in array form leaves its field empty but still counts as a position, so 2.5 lands in
    // stdDev.
    auto r = read_config<TwoConfig>(Json(Array{Json(), Json(2.5)}));
    check(r && !r->period && r->stdDev == 2.5, "positional null keeps place");
    // An integer is accepted where an f64 is expected.
    r = read_config<TwoConfig>(obj({{"stdDev", Json(3)}, {"period", Json(std::uint64_t{4294967295})}}));
    check(r && r->stdDev == 3.0 && r->period == 4294967295u, "integer as f64, max u32");

    expect_error(read_config<AllKinds>(obj({{"zz", Json(1)}})),
                 "unknown field `zz`, expected one of `u`, `i`, `f`, `s`, `b`, `fl`, `sl`", "one of");
    // One past each end of the i32 range, on both sides.
    expect_error(read_config<AllKinds>(obj({{"i", Json(std::int64_t{-2147483649})}})),
                 "invalid value: integer `-2147483649`, expected i32", "i32 low");
    expect_error(read_config<AllKinds>(obj({{"i", Json(std::uint64_t{2147483648})}})),
                 "invalid value: integer `2147483648`, expected i32", "i32 high");
    // Booleans and integers are never converted into each other.
    expect_error(read_config<AllKinds>(obj({{"i", Json(true)}})), "invalid type: boolean `true`, expected i32",
                 "i32 bool");
    expect_error(read_config<AllKinds>(obj({{"b", Json(1)}})), "invalid type: integer `1`, expected a boolean", "flag");
    expect_error(read_config<AllKinds>(obj({{"s", Json(3)}})), "invalid type: integer `3`, expected a string", "text");
    expect_error(read_config<AllKinds>(obj({{"f", Json("0.6")}})), "invalid type: string \"0.6\", expected f64",
                 "f64 text");
    expect_error(read_config<AllKinds>(obj({{"fl", Json(1.0)}})),
                 "invalid type: floating point `1.0`, expected a sequence", "list not array");
    // List items are typed too, and a null inside a float list is refused.
    expect_error(read_config<AllKinds>(obj({{"fl", Json(Array{Json(1), Json()})}})), "invalid type: null, expected f64",
                 "list null item");
    expect_error(read_config<AllKinds>(obj({{"sl", Json(Array{Json("a"), Json(Object{})})}})),
                 "invalid type: map, expected a string", "text list");
    auto a = read_config<AllKinds>(obj({{"i", Json(-7)},
                                        {"fl", Json(Array{Json(1), Json(2.5)})},
                                        {"sl", Json(Array{Json("a")})},
                                        {"b", Json(false)}}));
    check(a && a->i == -7 && a->fl == std::vector<double>{1.0, 2.5} && a->sl == std::vector<std::string>{"a"} &&
              a->b == false,
          "all kinds read");

    // A field-less table has its own wording for unknown keys and still rejects non-empty arrays.
    expect_error(read_config<NoFields>(obj({{"period", Json(14)}})), "unknown field `period`, there are no fields",
                 "no fields");
    expect_error(read_config<NoFields>(Json(Array{Json(1)})), "invalid length 1, expected fewer elements in array",
                 "no fields array");
    // Both an empty array and an empty object are accepted.
    check(read_config<NoFields>(Json(Array{})).has_value() && read_config<NoFields>(Json(Object{})).has_value(),
          "no fields accepts empty");

    struct One {
        std::optional<std::uint32_t> period;
        static constexpr auto json_table() { return json::table<One>("ATRConfig", {{"period", &One::period}}); }
    };
    // With one field, the messages use the singular "1 element" and name the single expected key.
    expect_error(read_config<One>(Json(Array{})), "invalid length 0, expected struct ATRConfig with 1 element",
                 "one element");
    // Key matching is case-sensitive.
    expect_error(read_config<One>(obj({{"Period", Json(14)}})), "unknown field `Period`, expected `period`", "one key");
}

void test_write() {
    // Each kind is set so that the written JSON type of every field can be checked.
    Json params = json::write_record(AllKinds{
        .u = 14, .i = -3, .f = 2.0, .s = "close", .b = true, .fl = std::vector<double>{1.0}, .sl = std::nullopt});
    const Object& o = params.as_object();
    // Unsigned fields are written as u64 and signed fields as i64, never as doubles.
    check(o.at("u").is_u64() && o.at("u").as_u64() == 14, "u32 as integer");
    check(o.at("i").is_i64() && o.at("i").as_i64() == -3, "i32 as integer");
    // A double with an integral value stays a double rather than becoming an integer.
    check(o.at("f").is_double() && o.at("f").as_double() == 2.0, "2.0 stays a float");
    check(o.at("s").as_string() == "close" && o.at("b").as_bool() && o.at("sl").is_null(), "text, flag, absent");
    check(json::write_record(NoFields{}).as_object().empty(), "no fields gives {}");
    using factors_core::types::data::FactorPoint;
    // The NaN value is written as null, and keys come out as date, symbol, value.
    Json points = json::write_records(std::vector<FactorPoint>{{"A", 1.0, std::nan("")}});
    check(points == Json(Array{obj({{"date", Json(1.0)}, {"symbol", Json("A")}, {"value", Json()}})}),
          "factor list written");
    check(json::write_records(std::vector<FactorPoint>{}) == Json(Array{}), "empty list written");
    // Reading the written object back restores the set fields. The null sl reads back as absent.
    auto back = json::read_config<AllKinds>(params);
    check(back && back->u == 14 && back->i == -3 && back->f == 2.0 && back->fl == std::vector<double>{1.0},
          "round trip");
}

// Record reading differs from config reading: extra keys are ignored, and key names are the
// snake_case field names.
void test_records() {
    using namespace factors_core::types::data;
    expect_error(json::read_record<FactorPoint>(Json(Array{Json("A"), Json(1)})),
                 "invalid length 2, expected struct FactorPoint with 3 elements", "factor short");
    // With both items present, the wrong type of the first is reported before the short length.
    expect_error(json::read_record<FactorPoint>(Json(Array{Json(1), Json(1)})),
                 "invalid type: integer `1`, expected a string", "factor item first");
    expect_error(json::read_record<FactorPoint>(Json(Array{Json("A"), Json(1), Json(2), Json(3)})),
                 "invalid length 4, expected fewer elements in array", "factor long");
    auto fp = json::read_record<FactorPoint>(
        obj({{"symbol", Json("A")}, {"date", Json(5)}, {"value", Json(1.5)}, {"extra", Json(Object{})}}));
    check(fp && fp->symbol == "A" && fp->date == 5.0 && fp->value == 1.5, "factor keyed, extra ignored");
    // A null is refused for a required float field.
    expect_error(json::read_record<FactorPoint>(obj({{"symbol", Json("A")}, {"date", Json()}, {"value", Json(1)}})),
                 "invalid type: null, expected f64", "null required");

    Json point = obj({{"symbol", Json("X")},
                      {"date", Json(1)},
                      {"filingDate", Json(2)},
                      {"period", Json("Q1")},
                      {"data", Json(Object{})}});
    // Only snake_case keys match, so filingDate is treated as an unknown extra and filing_date is
    // reported missing.
    expect_error(json::read_record<FundamentalPoint>(point), "missing field `filing_date`", "camel key not recognised");
    point.as_object().insert_or_assign("filing_date", Json(2));
    // Nested data follows the same rules: an unknown key is ignored and a null eps leaves the
    // optional empty.
    point.as_object().insert_or_assign("data", obj({{"revenue", Json(10)}, {"eps", Json()}, {"unknown", Json("z")}}));
    auto p = json::read_record<FundamentalPoint>(point);
    check(p && p->data.revenue == 10.0 && !p->data.eps && p->filing_date == 2.0, "fundamental keyed");
    point.as_object().insert_or_assign("data", Json());
    point.as_object().insert_or_assign("symbol", Json(5));
    // Both data and symbol are now wrong, but data comes first in key order, so its error wins.
    expect_error(json::read_record<FundamentalPoint>(point), "invalid type: null, expected struct FundamentalPointData",
                 "data before symbol");
    // The nested record expects 39 positions, so 38 nulls fail on length.
    point.as_object().insert_or_assign("data", Json(Array(38)));
    expect_error(json::read_record<FundamentalPoint>(point),
                 "invalid length 38, expected struct FundamentalPointData with 39 elements", "38 figures");
    point.as_object().insert_or_assign("data", Json(Array(39)));
    // Once data reads, with 39 nulls all allowed as optionals, the symbol type error surfaces.
    expect_error(json::read_record<FundamentalPoint>(point), "invalid type: integer `5`, expected a string",
                 "symbol fault after data read");
    expect_error(json::read_record<FundamentalPoint>(Json()), "invalid type: null, expected struct FundamentalPoint",
                 "null item");
    // Several fields are missing, and the first one in declared order is named.
    expect_error(json::read_record<FundamentalPoint>(obj({{"date", Json(1)}})), "missing field `symbol`",
                 "first missing in declared order");

    Array items{obj({{"symbol", Json("A")}, {"date", Json(1)}, {"value", Json(2)}}), Json(Array{Json("B"), Json(3)}),
                Json()};
    // Reading stops at the first bad item (the second). The null third item is never reached.
    expect_error(json::read_records<FactorPoint>(items),
                 "invalid length 2, expected struct FactorPoint with 3 elements", "first faulty item");
}

// The layout of the band record read back from the bands argument of bbw.
struct Bands {
    // Each band is a series of doubles, where a null item reads as NaN.
    std::vector<double> upper, middle, lower;
    static constexpr auto json_table() {
        return json::table<Bands>("BBResult",
                                  {{"upper", &Bands::upper}, {"middle", &Bands::middle}, {"lower", &Bands::lower}});
    }
};

void test_series_record() {
    auto series = [](std::initializer_list<Json> items) { return Json(Array(items)); };
    Json bands = obj({{"upper", series({Json(3), Json(4.5)})},
                      {"middle", series({Json(), Json(2)})},
                      {"lower", series({})},
                      {"x", Json("ignored")}});
    // The extra key "x" is ignored and the empty lower series is accepted.
    auto b = json::read_record<Bands>(bands);
    // A null item is a non-finite value written as null: it reads back as NaN.
    check(b && b->upper == std::vector<double>{3.0, 4.5} && std::isnan(b->middle[0]) && b->middle[1] == 2.0 &&
              b->lower.empty(),
          "bands keyed, null as NaN");
    // Arrays must hold exactly the three series, checked by length in both directions.
    expect_error(json::read_record<Bands>(Json(Array{series({}), series({})})),
                 "invalid length 2, expected struct BBResult with 3 elements", "two bands");
    expect_error(json::read_record<Bands>(Json(Array(4, series({})))),
                 "invalid length 4, expected fewer elements in array", "four bands");
    expect_error(json::read_record<Bands>(obj({{"upper", series({})}, {"lower", series({})}})),
                 "missing field `middle`", "missing middle");
    expect_error(json::read_record<Bands>(Json()), "invalid type: null, expected struct BBResult", "null bands");
    expect_error(json::read_record<Bands>(obj({{"lower", series({Json(true)})}})),
                 "invalid type: boolean `true`, expected f64", "bool item");
    // A scalar where a series belongs is a type error.
    expect_error(json::read_record<Bands>(obj({{"lower", Json(1)}})), "invalid type: integer `1`, expected a sequence",
                 "not a series");
    Json written = json::write_record(Bands{{1.0, std::nan("")}, {}, {2.0}});
    // NaN inside a series is written back as null, mirroring the read rule.
    check(written.as_object().at("upper") == series({Json(1.0), Json()}), "NaN written as null");
}

// camel_case_key drops each underscore and uppercases the character after it, using the given
// uppercasing function. Existing capitals stay, a trailing underscore vanishes, and all-underscore
// keys become empty.
void test_normalize() {
    auto n = [](Json v) { return json::normalize_config(std::move(v), upper_stub); };
    struct Case {
        const char* given;
        const char* want;
    } keys[] = {
        {"max_hold_bars", "maxHoldBars"},
        {"sma_20_period", "sma20Period"},
        {"a__b", "aB"},
        {"_rate", "Rate"},
        {"period_", "period"},
        {"Fast_Period", "FastPeriod"},
        {"size_\xC3\xA9", "size\xC3\x89"},
        {"x_\xC3\x9F", "xSS"},
        {"fastPeriod", "fastPeriod"},
        {"___", ""},
    };
    for (auto& c : keys) check(json::camel_case_key(c.given, upper_stub) == c.want, std::string("key ") + c.given);
    // Both keys map to fastPeriod. "fast_period" sorts higher in byte order ('_' after 'P'), so
    // its 5 is kept.
    Json r = n(obj({{"fastPeriod", Json(7)}, {"fast_period", Json(5)}}));
    check(r == obj({{"fastPeriod", Json(5)}}), "underscored wins");
    // Of "a_b", "aB" and "a__b", "a_b" is the greatest in byte order ('b' after '_', '_' after
    // 'B'), so its value 1 survives.
    r = n(obj({{"a_b", Json(1)}, {"aB", Json(2)}, {"a__b", Json(3)}}));
    check(r == obj({{"aB", Json(1)}}), "greatest spelling wins");
    // "" and "_" both become "". "_" is greater, so its 1 is kept.
    r = n(obj({{"", Json(2)}, {"_", Json(1)}}));
    check(r == obj({{"", Json(1)}}), "empty key");
    // Conversion recurses through arrays and nested objects, but leaves string values such as
    // "x_y" untouched.
    r = n(Json(Array{obj({{"a_b", Json(1)}}), Json("x_y"),
                     obj({{"outer_key", obj({{"inner_key", Json(Array{obj({{"deep_key", Json(1)}})})}})}})}));
    check(r == Json(Array{obj({{"aB", Json(1)}}), Json("x_y"),
                          obj({{"outerKey", obj({{"innerKey", Json(Array{obj({{"deepKey", Json(1)}})})}})}})}),
          "nested");
}

}  // namespace

// Each test only counts its failures, so the order here affects only the order of the printed
// lines.
int main() {
    test_double_text();
    test_quoted();
    test_config_reader();
    test_write();
    test_records();
    test_series_record();
    test_normalize();
    // Returns 1 if any check failed, so a runner can tell pass from fail by the exit status alone.
    return unit::finish();
}
