#pragma once
// Investor value checklists: Graham, Miller, Templeton and Schloss. Each filing earns points for
// the criteria it meets (at most 8) and scores 1 when its points reach minCriteriaMet (7 by
// default). A criterion holds only when every figure it names is present and the guard on its
// divisor holds; every comparison is strict.
//
// Kept as published: the price-to-earnings criteria refuse only a zero net income, so a loss
// gives a negative ratio that earns the point; the leverage criteria refuse only zero equity, so
// negative equity earns the point.
#include <cstdint>
#include <optional>
#include <span>

#include "json/record.h"
#include "strategies/fundamentals/frame.h"

namespace strategies_core::fundamentals::value {

struct ValueChecklistConfig {
    std::optional<std::uint32_t> minCriteriaMet;  // default 7

    static constexpr auto json_table() {
        return json::table<ValueChecklistConfig>("ValueChecklistConfig",
                                                 {{"minCriteriaMet", &ValueChecklistConfig::minCriteriaMet}});
    }
};

// Points of one filing under each checklist.
std::uint32_t graham_points(const FundamentalPointData& d);
std::uint32_t miller_points(const FundamentalPointData& d);
std::uint32_t templeton_points(const FundamentalPointData& d);
std::uint32_t schloss_points(const FundamentalPointData& d);

Scores benjamin_graham_strategy(std::span<const FundamentalPoint> points,
                                const std::optional<ValueChecklistConfig>& config);
Scores bill_miller_strategy(std::span<const FundamentalPoint> points,
                            const std::optional<ValueChecklistConfig>& config);
Scores john_templeton_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<ValueChecklistConfig>& config);
Scores walter_schloss_strategy(std::span<const FundamentalPoint> points,
                               const std::optional<ValueChecklistConfig>& config);

json::Json benjamin_graham_strategy_metadata();
json::Json bill_miller_strategy_metadata();
json::Json john_templeton_strategy_metadata();
json::Json walter_schloss_strategy_metadata();
// The one defaults record of the four value checklists (and of checklists of other families
// that share its single minCriteriaMet key).
json::Json bill_miller_strategy_defaults();

}  // namespace strategies_core::fundamentals::value
