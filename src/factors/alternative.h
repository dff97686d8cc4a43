#pragma once
// Factors over on-chain metrics, prediction-market quotes, earnings reports and analyst
// ratings. On-chain and prediction-market points carry no symbol: their values carry "".
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "factors/records.h"

namespace factors_core::onchain {

using types::data::FactorPoint;
using types::data::OnChainDataPoint;

// Change of the "exchangeNetflow" series against the preceding point, in ascending time
// order, when that point lies at most `period` days back (absent: 30) and is not 0.
std::vector<FactorPoint> exchange_flow_momentum(std::vector<OnChainDataPoint> points, std::optional<double> period);

namespace rules {
// "marketCap" over "transactionVolume", and "stakedSupply" over "totalSupply", paired on the
// whole-millisecond time key, in ascending key order.
std::vector<FactorPoint> nvt_ratio(std::span<const OnChainDataPoint> points);
std::vector<FactorPoint> staking_ratio(std::span<const OnChainDataPoint> points);
// Growth of "activeAddresses" against the preceding point within `period` days.
std::vector<FactorPoint> active_address_growth(std::span<const OnChainDataPoint> points, double period);
}  // namespace rules

}  // namespace factors_core::onchain

namespace factors_core::prediction {

using types::data::FactorPoint;
using types::data::PredictionMarketPoint;

// Per market (markets in order of first appearance, each in time order): the price change
// against the point `period` positions earlier (absent: 1), relative to that price.
std::vector<FactorPoint> odds_momentum(std::vector<PredictionMarketPoint> points, std::optional<std::uint32_t> period);

namespace rules {
// Every quote, market by market, each market in time order.
std::vector<FactorPoint> prediction_market_odds(std::span<const PredictionMarketPoint> points);
}  // namespace rules

}  // namespace factors_core::prediction

namespace factors_core::event::rules {

using types::data::EarningsReportPoint;
using types::data::FactorPoint;

// (actual - estimate) / |estimate| per report, in input order.
std::vector<FactorPoint> earnings_surprise(std::span<const EarningsReportPoint> reports);

}  // namespace factors_core::event::rules

namespace factors_core::expectations::rules {

using types::data::FactorPoint;
using types::data::FundamentalPoint;

// Each rated filing's rating against the mean rating of the `period` filings of its symbol
// just before it (by filing date).
std::vector<FactorPoint> analyst_rating_momentum(std::span<const FundamentalPoint> filings, std::uint32_t period);

}  // namespace factors_core::expectations::rules
