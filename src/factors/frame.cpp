/*
 * Implements the frame engines: per-filing loops, the bar lookup used by priced rules, and symbol
 * grouping with stable date sorts. BarClock copies bar times and closes into parallel arrays
 * ordered by date_less. each_priced builds one BarClock per call before scanning the filings.
 * Groups hold pointers into the caller's filings and views of their symbol text, so they are valid
 * only while those filings are.
 */
#include "factors/frame.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <unordered_map>

namespace factors_core::frame {

std::vector<FactorPoint> each_filing(std::span<const FundamentalPoint> filings, FilingRule rule, Stamp stamp) {
    std::vector<FactorPoint> points;
    for (const FundamentalPoint& f : filings) {
        if (auto value = rule(f.data))
            points.push_back({f.symbol, stamp == Stamp::date ? f.date : f.filing_date, *value});
    }
    return points;
}

BarClock::BarClock(std::span<const Bar> bars) {
    const std::size_t n = bars.size();
    times_.resize(n);
    closes_.resize(n);
    const bool ordered =
        std::is_sorted(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return date_less(a.time, b.time); });
    // Input already in order is copied as is, skipping the index sort.
    if (ordered) {
        for (std::size_t i = 0; i < n; ++i) {
            times_[i] = bars[i].time;
            closes_[i] = bars[i].close;
        }
        return;
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices keeps each time paired with its close, and stability keeps bars of equal
    // time in input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return date_less(bars[a].time, bars[b].time); });
    for (std::size_t i = 0; i < n; ++i) {
        times_[i] = bars[order[i]].time;
        closes_[i] = bars[order[i]].close;
    }
}

std::optional<double> BarClock::close_at_or_after(double date) const {
    if (std::isnan(date)) return std::nullopt;
    // lower_bound with date_less finds the first time not earlier than `date`, which is the first
    // of any equal times.
    const auto it = std::lower_bound(times_.begin(), times_.end(), date, date_less);
    // NaN times sort last and are at or after no date.
    if (it == times_.end() || std::isnan(*it)) return std::nullopt;
    return closes_[static_cast<std::size_t>(it - times_.begin())];
}

std::vector<FactorPoint> each_priced(std::span<const FundamentalPoint> filings, std::span<const Bar> bars,
                                     PricedRule rule) {
    std::vector<FactorPoint> points;
    // With no filings or no bars there is nothing to price, and no BarClock is built.
    if (filings.empty() || bars.empty()) return points;
    const BarClock clock(bars);
    for (const FundamentalPoint& f : filings) {
        const auto figure = rule.figure(f.data);
        // The figure is checked first, so a filing without it never searches the bars.
        if (!figure) continue;
        const auto price = clock.close_at_or_after(f.filing_date);
        if (!price) continue;
        if (auto value = rule.value(*figure, *price)) points.push_back({f.symbol, f.filing_date, *value});
    }
    return points;
}

std::vector<SymbolGroup> group_by_symbol(std::span<const FundamentalPoint> filings) {
    std::vector<SymbolGroup> groups;
    std::unordered_map<std::string_view, std::size_t> index;
    for (const FundamentalPoint& f : filings) {
        // A new symbol takes the next group index; a repeated symbol keeps the index of its first
        // appearance.
        const auto [it, fresh] = index.try_emplace(f.symbol, groups.size());
        if (fresh) groups.push_back({f.symbol, {}});
        groups[it->second].filings.push_back(&f);
    }
    return groups;
}

void sort_by_filing_date(std::vector<const FundamentalPoint*>& filings) {
    std::stable_sort(filings.begin(), filings.end(), [](const FundamentalPoint* a, const FundamentalPoint* b) {
        return date_less(a->filing_date, b->filing_date);
    });
}

void sort_by_date(std::vector<const FundamentalPoint*>& filings) {
    std::stable_sort(filings.begin(), filings.end(),
                     [](const FundamentalPoint* a, const FundamentalPoint* b) { return date_less(a->date, b->date); });
}

}  // namespace factors_core::frame
