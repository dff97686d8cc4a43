// Unit test of the composite strategies where no Python function reaches them: the params
// schema texts, the non-finite closes that run_strategy never passes on, a NaN close in the
// volume profile strategy, and the metadata records.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/composite/double_top_stochastic.h"
#include "strategies/composite/flag_pennant_macd.h"
#include "strategies/composite/macd_rsi.h"
#include "strategies/composite/macd_stochastic.h"
#include "strategies/composite/mfi_obv.h"
#include "strategies/composite/obv_rsi.h"
#include "strategies/composite/roc_obv_rsi.h"
#include "strategies/composite/rsi_macd.h"
#include "strategies/composite/triangle_rsi.h"
#include "strategies/composite/volume_profile_rsi.h"
#include "strategies/composite/vwap_ema_rsi.h"
#include "strategies/composite/vwap_macd.h"
#include "strategies/composite/vwap_rsi.h"
#include "strategies/composite/vwap_stochastic.h"

namespace {

using unit::check;
using unit::check_text;
namespace sc = strategies_core;
using sc::registry::StrategyInput;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Holds the $schema value with its quotes included, so it can be spliced directly after the key.
const std::string M = R"("http://json-schema.org/draft-07/schema#")";
// Property text for an optional unsigned 32-bit field: the type array admits null, and the minimum
// is written as 0.0, not 0.
const std::string U32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
// Property text for an optional double field, which also admits null.
const std::string F64 = R"({"type":["number","null"],"format":"double"})";

// Builds the exact expected schema text with no whitespace and keys in a fixed order: $schema,
// title, description, type, properties, then additionalProperties false. The comparison is
// textual, so the caller must pass the properties already joined with commas and in ascending key
// order.
std::string schema(const std::string& title, const std::string& description, const std::string& properties) {
    return R"({"$schema":)" + M + R"(,"title":")" + title + R"(","description":")" + description +
           R"(","type":"object","properties":{)" + properties + R"(},"additionalProperties":false})";
}

// Only the closes are set; every other field of the input keeps its default.
StrategyInput closes_only(std::vector<double> closes) {
    StrategyInput input;
    input.closes = std::move(closes);
    return input;
}

// Produces a sine wave with a slow upward drift, so the indicators see repeated rises and falls.
// For example, i=0 gives 100.0, and i=5 gives 100 + 10·sin(1) + 0.5 ≈ 108.91.
std::vector<double> wave(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = 100.0 + 10.0 * std::sin(static_cast<double>(i) / 5.0) + 0.1 * i;
    return v;
}

}  // namespace

int main() {
    // Schema texts: one line, properties in ascending key order, the same storage every call.
    const std::string rsi_schema = schema("RSIConfig", "RSI Strategy configuration",
                                          R"("overbought":)" + F64 + R"(,"oversold":)" + F64 + R"(,"period":)" + U32);
    // Compares the whole text, so any change in key order or spacing fails the check.
    check_text(sc::composite::obv_rsi::obv_rsi_strategy_params_schema(), rsi_schema, "obv_rsi schema");
    // Equal data pointers show that each call returns a view of the same stored buffer rather than
    // building a new string.
    check(sc::composite::obv_rsi::obv_rsi_strategy_params_schema().data() ==
              sc::composite::obv_rsi::obv_rsi_strategy_params_schema().data(),
          "obv_rsi schema kept");
    // The keys are in ascending order: macdFastPeriod sorts before macdSignalPeriod, which sorts
    // before macdSlowPeriod ('i' < 'l'), and rsiOverbought sorts before rsiOversold.
    const std::string rsi_macd_props = R"("macdFastPeriod":)" + U32 + R"(,"macdSignalPeriod":)" + U32 +
                                       R"(,"macdSlowPeriod":)" + U32 + R"(,"rsiOverbought":)" + F64 +
                                       R"(,"rsiOversold":)" + F64 + R"(,"rsiPeriod":)" + U32;
    check_text(sc::composite::macd_rsi::macd_rsi_strategy_params_schema(),
               schema("RsiMacdConfig", "RSI MACD Strategy configuration", rsi_macd_props), "macd_rsi schema");
    // rsi_macd is checked against macd_rsi's output rather than a literal, so changing either
    // config changes the expected text for both.
    check_text(sc::composite::rsi_macd::rsi_macd_strategy_params_schema(),
               sc::composite::macd_rsi::macd_rsi_strategy_params_schema(), "twins share the schema");
    // The VWAP side adds no properties, so the object lists only the three MACD periods.
    check_text(sc::composite::vwap_macd::vwap_macd_strategy_params_schema(),
               schema("VwapMacdConfig", "VWAP MACD Strategy configuration",
                      R"("macdFastPeriod":)" + U32 + R"(,"macdSignalPeriod":)" + U32 + R"(,"macdSlowPeriod":)" + U32),
               "vwap_macd schema");
    check_text(sc::composite::flag_pennant_macd::flag_pennant_macd_strategy_params_schema(),
               schema("FlagsPennantsMacdConfig", "Flag/Pennant + MACD Strategy configuration",
                      R"("additionalBuffer":)" + U32 + R"(,"breakoutThreshold":)" + F64 + R"(,"consolidationBars":)" +
                          U32 + R"(,"macdFastPeriod":)" + U32 + R"(,"macdSignalPeriod":)" + U32 +
                          R"(,"macdSlowPeriod":)" + U32 + R"(,"poleLength":)" + U32),
               "flag_pennant_macd schema");
    // For these strategies only the head of the text is checked; their property lists are not
    // compared.
    const struct {
        std::string_view got, title, description;
    } titles[] = {
        {sc::composite::macd_stochastic::macd_stochastic_strategy_params_schema(), "MacdStochasticConfig",
         "MACD Stochastic Strategy configuration"},
        {sc::composite::mfi_obv::mfi_obv_strategy_params_schema(), "MfiObvConfig", "MFI OBV Strategy configuration"},
        {sc::composite::roc_obv_rsi::roc_obv_rsi_strategy_params_schema(), "RocObvRsiConfig",
         "ROC OBV RSI Strategy configuration"},
        {sc::composite::vwap_ema_rsi::vwap_ema_rsi_strategy_params_schema(), "VwapEmaRsiConfig",
         "VWAP EMA RSI Strategy configuration"},
        {sc::composite::vwap_rsi::vwap_rsi_strategy_params_schema(), "VwapRsiConfig",
         "VWAP RSI Strategy configuration"},
        {sc::composite::vwap_stochastic::vwap_stochastic_strategy_params_schema(), "VwapStochasticConfig",
         "VWAP Stochastic Strategy configuration"},
        {sc::composite::double_top_stochastic::double_top_stochastic_strategy_params_schema(),
         "DoubleTopStochasticConfig", "Double Top Stochastic Strategy configuration"},
        {sc::composite::triangle_rsi::triangle_rsi_strategy_params_schema(), "TriangleRsiConfig",
         "Triangle RSI Strategy configuration"},
        {sc::composite::volume_profile_rsi::volume_profile_rsi_strategy_params_schema(), "VolumeProfileRsiConfig",
         "Volume Profile RSI Strategy configuration"},
    };
    for (const auto& t : titles) {
        // The head stops right after "type":"object" with no trailing comma, so starts_with holds
        // whatever properties follow.
        const std::string head = R"({"$schema":)" + M + R"(,"title":")" + std::string(t.title) +
                                 R"(","description":")" + std::string(t.description) + R"(","type":"object")";
        // The message carries the whole actual text, so a failed check shows what was produced.
        check(t.got.starts_with(head), std::string(t.title) + " schema head: " + std::string(t.got));
    }

    // A non-finite close fails as the indicator's error (a direct call only).
    std::vector<double> bad = wave(80);
    // A single NaN placed mid-series at index 40 of 80 bars, well after any warm-up.
    bad[40] = NaN;
    // The exact error message each runner below must return.
    const std::string non_finite = "Input contains a non-finite value (NaN or Infinity)";
    // Each runner is called directly with default parameters. Each is expected to fail with the
    // indicator's non-finite error rather than return signals.
    const struct {
        const char* name;
        sc::registry::StrategyRunner run;
    } macd_runners[] = {
        {"macd_rsi", sc::composite::macd_rsi::macd_rsi_strategy_wrapped},
        {"rsi_macd", sc::composite::rsi_macd::rsi_macd_strategy_wrapped},
        {"macd_stochastic", sc::composite::macd_stochastic::macd_stochastic_strategy_wrapped},
        {"vwap_ema_rsi", sc::composite::vwap_ema_rsi::vwap_ema_rsi_strategy_wrapped},
        {"vwap_macd", sc::composite::vwap_macd::vwap_macd_strategy_wrapped},
        {"flag_pennant_macd", sc::composite::flag_pennant_macd::flag_pennant_macd_strategy_wrapped},
    };
    for (const auto& r : macd_runners) {
        const auto got = r.run(closes_only(bad), std::nullopt);
        // A success maps to the empty string, so it fails the text comparison instead of passing
        // silently.
        check_text(got ? "" : got.error().message(), non_finite, r.name);
    }
    {
        std::vector<double> inf = wave(80);
        // Puts +infinity at the last bar, showing that the scan covers the final index and
        // infinities as well as NaN.
        inf[79] = std::numeric_limits<double>::infinity();
        const auto got = sc::composite::vwap_ema_rsi::vwap_ema_rsi_strategy_wrapped(closes_only(inf), std::nullopt);
        check_text(got ? "" : got.error().message(), non_finite, "vwap_ema_rsi infinity");
    }

    // Volume profile: a NaN close lies in no bin and gives 0; the other bars are unchanged.
    {
        // Both RSI thresholds are 101, above the 0–100 RSI range, so every RSI value lies below
        // both. The config also uses a 3-bar RSI and 5 volume bins.
        const json::Json loose = json::Object{
            {"rsiOversold", 101.0}, {"rsiOverbought", 101.0}, {"rsiPeriod", 3u}, {"volumeProfileBins", 5u}};
        StrategyInput input = closes_only(wave(60));
        // Uniform unit volumes except bar 0, whose weight of 1000 dominates the profile.
        input.volumes = std::vector<double>(60, 1.0);
        (*input.volumes)[0] = 1000.0;  // the lowest bins are the heavy ones
        // This clean run finds a bar with a buy signal, which the NaN run then poisons.
        const auto clean = sc::composite::volume_profile_rsi::volume_profile_rsi_strategy_wrapped(input, loose);
        check(clean.has_value(), "volume profile clean run");
        std::size_t buy = 0;
        while (clean && buy < clean->size() && (*clean)[buy] != 1) ++buy;
        // The lines below index closes[buy] and the result at buy, so they rely on a buy having
        // been found here.
        check(clean && buy < clean->size(), "volume profile has a buy");
        // Only the close at the buy bar becomes NaN.
        input.closes[buy] = NaN;
        // Highs and lows are set to the original wave, so at the poisoned bar they stay finite and
        // only the close is non-finite.
        input.highs = wave(60);
        input.lows = wave(60);
        const auto got = sc::composite::volume_profile_rsi::volume_profile_rsi_strategy_wrapped(input, loose);
        // The run must still succeed, and the poisoned bar must drop from 1 to 0.
        check(got && (*got)[buy] == 0, "a NaN close gives 0");
    }

    // Metadata records restate the descriptors.
    for (const auto* d : {&sc::composite::macd_rsi::DESCRIPTOR, &sc::composite::flag_pennant_macd::DESCRIPTOR}) {
        json::Array frames;
        // Copies the descriptor's timeframes in order into a JSON array for the expected record.
        for (std::string_view f : d->default_timeframes) frames.emplace_back(f);
        // The expected record holds exactly these five descriptor fields, so any extra or renamed
        // key in the metadata fails the check.
        const json::Json want = json::Object{{"category", d->category},
                                             {"default_timeframes", frames},
                                             {"description", d->description},
                                             {"id", d->id},
                                             {"name", d->name}};
        // metadata is a function pointer, so it is tested for null before it is called.
        check(d->metadata != nullptr && d->metadata() == want, std::string(d->id) + " metadata");
    }
    // rsi_macd shares its schema with macd_rsi but must not carry a metadata function.
    check(sc::composite::rsi_macd::DESCRIPTOR.metadata == nullptr, "rsi_macd has no metadata");
    // Returns the result of unit::finish as the process exit code.
    return unit::finish();
}
