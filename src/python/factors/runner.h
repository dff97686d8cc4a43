#pragma once
// The one call sequence of every factor function: receive the record lists (and the optional
// number), read them, refuse empty lists, run the factor's rule, return the points.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "factors/records.h"
#include "python/args.h"

namespace hexlorin::factors {

using factors_core::types::data::Bar;
using factors_core::types::data::EarningsReportPoint;
using factors_core::types::data::FactorPoint;
using factors_core::types::data::FundamentalPoint;
using factors_core::types::data::OnChainDataPoint;
using factors_core::types::data::PredictionMarketPoint;

// The read arguments of one call; a rule takes what it needs (the lists by move).
struct FactorInputs {
    std::vector<FundamentalPoint> fundamentals;
    std::vector<Bar> prices;
    std::vector<OnChainDataPoint> on_chain_data;
    std::vector<PredictionMarketPoint> prediction_data;
    std::vector<EarningsReportPoint> reports;
    // The optional number (`period` or `periods`): the given value, the row's default, or
    // nothing when the row hands the absence on to the rule.
    std::optional<std::uint32_t> count;
    std::optional<double> span;
};

using FactorRule = std::vector<FactorPoint> (*)(FactorInputs&);

enum class NumberKind { none, u32, f64 };

// The optional number of a factor function. A given number is used as it is (0 included);
// None or an omitted argument takes the default, when the row has one.
struct NumberSpec {
    NumberKind kind = NumberKind::none;
    bool has_default = false;
    std::uint32_t u32_default = 0;
    double f64_default = 0.0;
};

struct FactorRow {
    const char* doc;  // "name(lists[, number=None])\n--\n\n"
    NumberSpec number;
    FactorRule rule;
};

// Runs the whole call sequence for the row over the bound arguments. The list parameters are
// recognised by name (fundamentals, prices, on_chain_data, prediction_data, reports); the one
// other parameter is the optional number.
PyObject* run_factor(const FactorRow& row, Call& c);

}  // namespace hexlorin::factors
