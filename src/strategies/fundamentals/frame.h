#pragma once
// Fundamental screens: the shared frame.
//
// Design note for whoever adds a screen:
// - A screen scores every record of its first list (filings `FundamentalPoint`, or factor values
//   `FactorPoint`) 1 or 0, in input order. Three Python forms exist: (factors, config),
//   (points, config) and (points, prices, config); the Python side
//   (src/python/strategies/fundamentals_frame.h) converts and reads the arguments in the fixed
//   step order and hands the library a span of records and an optional configuration record.
// - The library side of a screen is: a configuration record (struct of optionals with its
//   json_table(); u32, f64, flag and list-of-texts fields are all supported by json/record.h),
//   a scoring function `std::vector<std::int8_t> <rule>(span records, const std::optional<Config>&)`
//   that applies the defaults itself and never fails, and the metadata and defaults builders
//   `<rule>_strategy_metadata()` / `<rule>_strategy_defaults()` made with the two helpers below.
// - The rules stay small per-screen code over the helpers here: `present`, `ratio` (a guarded
//   ratio that is absent when a figure is absent or the guard on the divisor fails) and
//   `Criteria` (a points counter with the unsigned `minCriteriaMet` comparison), `above` /
//   `below` (strict tests that fail on an absent figure), `add_multiple_pair` (below-maximum and
//   band points of a valuation multiple) and `score_each` (the per-filing scoring loop).
// - A screen is found by `strategy_metadata(name)` / `strategy_defaults(name)` through one row of
//   `screen_rows()` (records.cpp): the Python function's name, its metadata builder and its
//   defaults builder. Several rows may share one builder.
// - Published defaults are written by hand (`Params`), because a whole-number default is
//   published as a JSON integer even where the reader takes a float.
// - Python side: a screen is one line over `screen<Record, Config>(c, rule)` or
//   `paired_screen<Record, Bar, Config>(c, rule)` (src/python/strategies/fundamentals_frame.h)
//   plus its row in the module table at its place in tests/data/signatures.txt.
// - Rules never fail and read nothing past the end of a list; counts and indices are size_t.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "factors/records.h"
#include "json/json.h"

namespace strategies_core::fundamentals {

using factors_core::types::data::Bar;
using factors_core::types::data::FactorPoint;
using factors_core::types::data::FundamentalPoint;
using factors_core::types::data::FundamentalPointData;

using Figure = std::optional<double>;
using Scores = std::vector<std::int8_t>;

// ---- records ----

// {"category": "fundamental", "default_timeframes": ["1d", "1w"], "description", "id", "name"}.
json::Json metadata_record(std::string_view id, std::string_view name, std::string_view description);
// The same record with other default timeframes (two texts, in the order given).
json::Json metadata_record(std::string_view id, std::string_view name, std::string_view description,
                           std::string_view timeframe1, std::string_view timeframe2);

// One published default: the key and its JSON value as written (json::Json(15) is an integer,
// json::Json(0.2) a float).
using Params = std::initializer_list<std::pair<std::string_view, json::Json>>;

// {"optimization_bounds": [], "params": {...}}.
json::Json defaults_record(Params params);

// One optimisation bound: {"max", "min", "param_name", "step"}, each number as written.
struct Bound {
    std::string_view param;
    json::Json min;
    json::Json max;
    json::Json step;
};

// {"optimization_bounds": [bounds in the order given], "params": {...}}.
json::Json defaults_record(Params params, std::initializer_list<Bound> bounds);

// One lookup row: the Python function's name and its two builders.
struct ScreenRow {
    std::string_view name;
    json::Json (*metadata)();
    json::Json (*defaults)();
};

// Every fundamental screen built so far, one row per Python function name.
std::span<const ScreenRow> screen_rows();

// ---- rule helpers ----

inline bool present(const Figure& f) { return f.has_value(); }

// num / den when both are present and `guard(den)` holds; absent otherwise, so a criterion on
// the ratio fails without dividing. An overflow to infinity is kept and compares as such.
template <class Guard>
Figure ratio(const Figure& num, const Figure& den, Guard guard) {
    if (!num || !den || !guard(*den)) return std::nullopt;
    return *num / *den;
}

inline bool nonzero(double d) { return d != 0.0; }
inline bool positive(double d) { return d > 0.0; }

// Points of one record; `passes` compares the total with minCriteriaMet as unsigned numbers,
// so 0 passes every scored record.
struct Criteria {
    std::uint32_t points = 0;
    void add(bool holds, std::uint32_t worth = 1) {
        if (holds) points += worth;
    }
    bool passes(std::uint32_t min_criteria_met) const { return points >= min_criteria_met; }
};

// A test on an optional value: false when it is absent.
template <class Test>
bool holds(const Figure& f, Test test) {
    return f && test(*f);
}

inline bool above(const Figure& f, double limit) { return f && *f > limit; }
inline bool below(const Figure& f, double limit) { return f && *f < limit; }

// The multiple pair of the valuation screens: a multiple below its maximum earns one point, and
// one strictly between 0 and the maximum earns a second (band) point. A negative multiple earns
// the first point only; an absent multiple (figure absent or divisor refused) earns none.
inline void add_multiple_pair(Criteria& c, const Figure& multiple, double maximum) {
    c.add(below(multiple, maximum));
    c.add(multiple && 0.0 < *multiple && *multiple < maximum);
}

// Scores each filing by itself: 1 when points_of(data) reaches min_criteria_met, in input order.
template <class PointsOf>
Scores score_each(std::span<const FundamentalPoint> points, std::uint32_t min_criteria_met, PointsOf points_of) {
    Scores out(points.size(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Criteria c = points_of(points[i].data);
        out[i] = c.passes(min_criteria_met) ? 1 : 0;
    }
    return out;
}

}  // namespace strategies_core::fundamentals
