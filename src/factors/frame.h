#pragma once
// The factor frame: the engines every factor rule runs on.
//
// Design note for whoever adds factors:
// - A factor is a rule over record lists that returns FactorPoint values. The rule never
//   fails: an absent figure or a failed guard withholds the point, nothing else happens.
// - Write the rule in the shape its family already has, using an engine below:
//     each_filing       one filing at a time, in input order; the rule sees one filing's
//                       figures and returns the value or nothing (FilingRule);
//     each_priced       the same, with the close of the filing's bar (the first bar, in time
//                       order, at or after the filing date) handed to the rule (PricedRule);
//     group_by_symbol   the filings of each symbol, groups in order of first appearance, each
//                       group in input order; sort_by_filing_date and sort_by_date order a
//                       group stably; group_positions groups any records by a text key.
//   Date comparisons go through date_less, a strict weak order that puts NaN last, so that
//   sorts and searches stay well defined on any input.
// - The factors the strategies call are plain functions taking their lists by value and
//   returning std::vector<FactorPoint>; the others are rule functions in a `rules` namespace.
// - The Python side (src/python/factors/table.h) lists every factor function once: its
//   signature, its optional number with the default, and the rule it runs. Adding a factor
//   is one rule here and one row there, plus its row in the module's function table.
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "factors/records.h"

namespace factors_core::frame {

using types::data::Bar;
using types::data::FactorPoint;
using types::data::FundamentalPoint;
using types::data::FundamentalPointData;

// Ascending numeric order with every NaN after every number: a strict weak order (equal
// numbers, -0 and +0 included, are equivalent; NaNs are equivalent to each other).
inline bool date_less(double a, double b) {
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
}

// The value of one filing, or nothing when a required figure is absent or a guard fails.
using FilingRule = std::optional<double> (*)(const FundamentalPointData&);

// Which date of the filing a point carries.
enum class Stamp { filing_date, date };

// One point per filing that yields a value, in input order.
std::vector<FactorPoint> each_filing(std::span<const FundamentalPoint> filings, FilingRule rule,
                                     Stamp stamp = Stamp::filing_date);

// A rule priced by the filing's bar: `figure` reads (and guards) the filing's figure before
// any bar is looked for; `value` combines it with the bar's close, or withholds the point.
struct PricedRule {
    std::optional<double> (*figure)(const FundamentalPointData&);
    std::optional<double> (*value)(double figure, double price);
};

// The bars of a call ordered by time for the filing-bar search: a stable sort, so bars of
// equal time keep their input order and the first of them is found.
class BarClock {
public:
    explicit BarClock(std::span<const Bar> bars);
    // The close of the first bar whose time is at or after `date`; nothing when every bar is
    // earlier (or `date` is NaN: no bar is at or after it).
    std::optional<double> close_at_or_after(double date) const;

private:
    std::vector<double> times_;
    std::vector<double> closes_;
};

// One point per filing with the figure, a filing bar and a value, stamped with the filing
// date, in input order.
std::vector<FactorPoint> each_priced(std::span<const FundamentalPoint> filings, std::span<const Bar> bars,
                                     PricedRule rule);

// The filings of one symbol (exact text match), in input order.
struct SymbolGroup {
    std::string_view symbol;  // refers to the first filing's text
    std::vector<const FundamentalPoint*> filings;
};

// Groups in order of each symbol's first appearance, so results are the same on every run.
std::vector<SymbolGroup> group_by_symbol(std::span<const FundamentalPoint> filings);

// Stable ascending sort of a group's filings by filing date (NaN dates last).
void sort_by_filing_date(std::vector<const FundamentalPoint*>& filings);

// Stable ascending sort of a group's filings by period date (`date`, NaN dates last).
void sort_by_date(std::vector<const FundamentalPoint*>& filings);

// Groups of items keyed by a text field, in order of each key's first appearance; each group
// lists the items' positions in input order.
template <class T, class Key>
std::vector<std::vector<std::size_t>> group_positions(std::span<const T> items, Key key) {
    std::vector<std::vector<std::size_t>> groups;
    std::unordered_map<std::string_view, std::size_t> index;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto [it, fresh] = index.try_emplace(std::string_view(key(items[i])), groups.size());
        if (fresh) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    return groups;
}

}  // namespace factors_core::frame
