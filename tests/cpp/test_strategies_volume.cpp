// Unit test of the volume strategies' parameter-schema texts, which no Python function reaches.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "check.h"
#include "strategies/volume/accumulation_distribution.h"
#include "strategies/volume/chaikin_money_flow.h"
#include "strategies/volume/ease_of_movement.h"
#include "strategies/volume/force_index.h"
#include "strategies/volume/money_flow_index.h"
#include "strategies/volume/negative_volume_index.h"
#include "strategies/volume/obv.h"
#include "strategies/volume/obv_confirmation.h"
#include "strategies/volume/volume_price_trend.h"
#include "strategies/volume/volume_weighted_average_price.h"
#include "strategies/volume/vwap_breakout.h"
#include "strategies/volume/vwap_reversion.h"

using unit::check;
using unit::check_text;

namespace {

// The same nullable type fragments the schema texts use for unsigned and floating-point
// parameters.
constexpr std::string_view U32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
constexpr std::string_view F64 = R"({"type":["number","null"],"format":"double"})";

// The expected text: properties given in ascending key order.
std::string schema(std::string_view title, std::string_view description,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> properties) {
    // The expected document is built in one string; properties go in the order given, which must
    // be ascending by key to match the generated text, e.g. overbought, oversold, period.
    std::string out = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":")";
    out.append(title).append(R"(","description":")").append(description).append(R"(","type":"object","properties":{)");
    // first puts a comma only between pairs, so an empty list would give "properties":{}.
    bool first = true;
    for (const auto& [key, kind] : properties) {
        if (!first) out.push_back(',');
        first = false;
        out.append("\"").append(key).append("\":").append(kind);
    }
    out.append(R"(},"additionalProperties":false})");
    return out;
}

}  // namespace

// Each check compares the full text, and the short label names the strategy in a failure message.
int main() {
    using namespace strategies_core::volume;
    check_text(
        accumulation_distribution::accumulation_distribution_strategy_params_schema(),
        schema("AccumulationDistributionConfig", "Accumulation Distribution Strategy configuration", {{"period", U32}}),
        "A/D");
    check_text(chaikin_money_flow::chaikin_money_flow_strategy_params_schema(),
               schema("ChaikinMoneyFlowConfig", "Chaikin Money Flow Strategy configuration", {{"period", U32}}), "CMF");
    check_text(ease_of_movement::ease_of_movement_strategy_params_schema(),
               schema("EaseOfMovementConfig", "Ease of Movement Strategy configuration", {{"period", U32}}), "EOM");
    check_text(force_index::force_index_strategy_params_schema(),
               schema("ForceIndexConfig", "Force Index Strategy configuration",
                      {{"overbought", F64}, {"oversold", F64}, {"period", U32}}),
               "force index");
    check_text(money_flow_index::money_flow_index_strategy_params_schema(),
               schema("MoneyFlowIndexConfig", "Money Flow Index Strategy configuration",
                      {{"overbought", F64}, {"oversold", F64}, {"period", U32}}),
               "MFI");
    check_text(negative_volume_index::negative_volume_index_strategy_params_schema(),
               schema("NegativeVolumeIndexConfig", "Negative Volume Index Strategy configuration",
                      {{"period", U32}, {"start", F64}}),
               "NVI");
    check_text(obv::obv_strategy_params_schema(),
               schema("OBVConfig", "OBV Strategy configuration", {{"lookbackPeriod", U32}}), "OBV");
    check_text(obv_confirmation::obv_confirmation_strategy_params_schema(),
               schema("ObvConfirmationConfig", "OBV Confirmation Strategy configuration",
                      {{"obvPeriod", U32}, {"pricePeriod", U32}}),
               "OBV confirmation");
    // minCriteriaMet precedes vptThreshold for the same reason: m sorts before v.
    check_text(volume_price_trend::volume_price_trend_strategy_params_schema(),
               schema("VolumePriceTrendConfig", "Volume Price Trend Strategy configuration",
                      {{"minCriteriaMet", U32}, {"vptThreshold", F64}}),
               "VPT");
    check_text(volume_weighted_average_price::volume_weighted_average_price_strategy_params_schema(),
               schema("VolumeWeightedAveragePriceConfig", "Volume Weighted Average Price Strategy configuration",
                      {{"period", U32}}),
               "VWAP trend");
    check_text(vwap_breakout::vwap_breakout_strategy_params_schema(),
               schema("VwapBreakoutConfig", "VWAP Breakout Strategy configuration",
                      {{"breakoutThreshold", F64}, {"period", U32}}),
               "VWAP breakout");
    check_text(vwap_reversion::vwap_reversion_strategy_params_schema(),
               schema("VwapReversionConfig", "VWAP Reversion Strategy configuration",
                      {{"deviationThreshold", F64}, {"period", U32}}),
               "VWAP reversion");
    // Pointer equality, not content: two calls must return views over one stored text.
    check(obv::obv_strategy_params_schema().data() == obv::obv_strategy_params_schema().data(),
          "the schema text is built once and kept");
    // unit::finish turns the recorded checks into the exit code.
    return unit::finish();
}
