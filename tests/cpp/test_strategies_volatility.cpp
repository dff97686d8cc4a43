// Unit test of the volatility and statistics strategies' parts that no Python call reaches:
// the parameter-schema texts and non-finite prices (run_strategy refuses non-finite closes
// before any runner).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "strategies/statistics/cointegration.h"
#include "strategies/statistics/correlation_pair.h"
#include "strategies/statistics/correlation_reversion.h"
#include "strategies/statistics/percent_rank.h"
#include "strategies/volatility/acceleration_bands.h"
#include "strategies/volatility/bollinger_bands_breakout.h"
#include "strategies/volatility/bollinger_bands_mean_reversion.h"
#include "strategies/volatility/donchian_breakout.h"
#include "strategies/volatility/donchian_reversion.h"
#include "strategies/volatility/keltner_channel_breakout.h"
#include "strategies/volatility/keltner_channel_reversion.h"
#include "strategies/volatility/oskren_ribbons_strategy.h"
#include "strategies/volatility/standard_deviation.h"
#include "strategies/volatility/z_score_breakout.h"
#include "strategies/volatility/z_score_reversion.h"

namespace {

using unit::check;
using unit::check_text;
namespace registry = strategies_core::registry;
namespace vol = strategies_core::volatility;
namespace stats = strategies_core::statistics;

// A quiet NaN and an infinity, planted into otherwise finite close series so that each wrapped
// runner's own finiteness check is the one that answers.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The exact error text each wrapped runner below is expected to return for a NaN or infinite
// close.
constexpr const char* non_finite = "Input contains a non-finite value (NaN or Infinity)";
// Every expected schema text starts with this prefix, which ends at the title key so the quoted
// title can be appended straight after it.
const std::string head = R"({"$schema":"http://json-schema.org/draft-07/schema#","title":)";
// Property-type fragments as the schema texts spell them: each type also allows null, and the
// described lambda below drops their opening brace to splice a description in front.
constexpr std::string_view u32 = R"({"type":["integer","null"],"format":"uint32","minimum":0.0})";
constexpr std::string_view f64 = R"({"type":["number","null"],"format":"double"})";
constexpr std::string_view list = R"({"type":["array","null"],"items":{"type":"number","format":"double"}})";

// Builds an input that carries only closes; every other field of StrategyInput keeps its default.
registry::StrategyInput closes_only(std::vector<double> closes) {
    registry::StrategyInput input;
    input.closes = std::move(closes);
    return input;
}

// A sine wave rather than a ramp: 100 + 5·sin(i) stays within [95, 105], e.g. i=0 gives 100 and
// i=1 about 104.21, so the only non-finite value in a test is the planted one.
std::vector<double> ramp(std::size_t n) {
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = 100.0 + std::sin(static_cast<double>(i)) * 5.0;
    return v;
}

// Turns either outcome into text so that one check_text can compare it; a success becomes
// "(signals)", which matches no error message, so an unexpected success shows up as a text
// mismatch.
std::string error_text(const strategies_core::error::Result<registry::Signals>& r) {
    return r ? std::string("(signals)") : r.error().message();
}

// Rebuilds the whole expected document around a properties string that the caller passes already
// comma-joined, in ascending key order as the texts list them, e.g. entryThreshold, exitThreshold,
// period, secondCloses, spreadMethod.
std::string schema(std::string_view title, std::string_view description, std::string properties) {
    return head + "\"" + std::string(title) + "\",\"description\":\"" + std::string(description) +
           "\",\"type\":\"object\",\"properties\":{" + properties + "},\"additionalProperties\":false}";
}

// One "key":fragment pair with no comma; callers add the separators themselves.
std::string prop(std::string_view key, std::string_view kind) {
    return "\"" + std::string(key) + "\":" + std::string(kind);
}

// Each check_text compares the whole returned text, so a reordered key or a changed title fails as
// surely as a changed type.
void test_schemas() {
    check_text(vol::z_score_reversion::z_score_reversion_strategy_params_schema(),
               schema("ZScoreReversionConfig", "Z-Score Reversion Strategy configuration",
                      prop("period", u32) + "," + prop("threshold", f64)),
               "z-score reversion schema");
    check_text(vol::z_score_breakout::z_score_breakout_strategy_params_schema(),
               schema("ZScoreConfig", "Z-Score Strategy configuration",
                      prop("meanPeriod", u32) + "," + prop("stdPeriod", u32) + "," + prop("threshold", f64)),
               "z-score breakout schema");
    check_text(stats::correlation_pair::correlation_pair_strategy_params_schema(),
               schema("CorrelationPairConfig", "Correlation Pair Strategy configuration",
                      prop("entryThreshold", f64) + "," + prop("exitThreshold", f64) + "," + prop("period", u32) + "," +
                          prop("secondCloses", list) + "," + prop("spreadMethod", R"({"type":["string","null"]})")),
               "correlation pair schema");
    check_text(stats::percent_rank::percent_rank_strategy_params_schema(),
               schema("PercentRankConfig", "Percent Rank Strategy configuration",
                      prop("entryPercentile", f64) + "," + prop("exitPercentile", f64) + "," + prop("period", u32)),
               "percent rank schema");
    check_text(vol::acceleration_bands::acceleration_bands_strategy_params_schema(),
               schema("AccelerationBandsConfig", "Acceleration Bands Strategy configuration",
                      prop("multiplier", f64) + "," + prop("period", u32)),
               "acceleration bands schema");
    // Shared records: one text, in one place.
    const std::pair<std::string_view (*)(), std::string_view (*)()> shared[] = {
        {vol::bollinger_bands_breakout::bollinger_bands_breakout_strategy_params_schema,
         vol::bollinger_bands_mean_reversion::bollinger_bands_mean_reversion_strategy_params_schema},
        {vol::donchian_breakout::donchian_breakout_strategy_params_schema,
         vol::donchian_reversion::donchian_reversion_strategy_params_schema},
        {vol::keltner_channel_breakout::keltner_channel_breakout_strategy_params_schema,
         vol::keltner_channel_reversion::keltner_channel_reversion_strategy_params_schema},
    };
    // Compares data pointers, not contents: each breakout and reversion pair must return views
    // over the same storage, so one text serves both records.
    for (const auto& [a, b] : shared) check(a().data() == b().data(), "a shared record has one schema text");
    // Only the Donchian pair gets a full-text check; since its two functions share storage, this
    // one check covers the reversion text as well.
    check_text(vol::donchian_breakout::donchian_breakout_strategy_params_schema(),
               schema("DonchianTurtleConfig", "Donchian Turtle Strategy configuration", prop("period", u32)),
               "donchian schema");

    // The Oskren text is long, so it is checked in three pieces: an exact prefix, notes found
    // anywhere in it, and an exact suffix holding the properties.
    const std::string_view oskren = vol::oskren_ribbons_strategy::oskren_ribbons_strategy_params_schema();
    const std::string start = head +
                              "\"OskrenRibbonsStrategyConfig\",\"description\":\"Oskren Ribbons Strategy configuration "
                              "\u2014 open approximation of the Rodeviradez midline trend system.\\n\\nClose above "
                              "midline = long bias, close below = short bias. Cooldown/max-flip and forgiveness "
                              "filters are simplified versus the proprietary ";
    check_text(oskren.substr(0, start.size()), start, "oskren schema description");
    // find checks only that each note is present, not its order; the last note includes the
    // closing quote and ",\"type\"", so it must end the description.
    for (std::string_view note : {" - `midline_forgiveness_pct` is % of band width (not hard percent)",
                                  " - `max_consecutive_flips` + `cooldown_bars` gate chop around the midline.",
                                  " - `exit_flat_on_cooldown` controls whether a cooldown forces flat.\",\"type\""})
        check(oskren.find(note) != std::string_view::npos, "oskren schema note: " + std::string(note));
    // Turns a type fragment into a described one: substr(1) drops the opening brace and the
    // description goes first, e.g. u32 becomes {"description":"ATR period (default
    // 14).","type":["integer","null"],...}.
    auto described = [](std::string_view key, std::string_view text, std::string_view kind) {
        return "\"" + std::string(key) + "\":{\"description\":\"" + std::string(text) + "\"," +
               std::string(kind.substr(1));
    };
    const std::string properties =
        ",\"type\":\"object\",\"properties\":{" + described("atrPeriod", "ATR period (default 14).", u32) + "," +
        described("cooldownBars", "Bars to wait after max flips (default 5).", u32) + "," +
        described("exitFlatOnCooldown",
                  "If true, exit to flat during cooldown; if false, hold position through cooldown (default true).",
                  R"({"type":["boolean","null"]})") +
        "," + described("maxConsecutiveFlips", "Max direction flips before cooldown triggers (default 3).", u32) + "," +
        described("midlineForgivenessPct",
                  "Forgiveness as % of band width before a midline flip counts (default 0 = no forgiveness).", f64) +
        "," + described("period", "Midline EMA period (default 20).", u32) + "," +
        described("s1Mult", "S1/R1 multiplier (default 1.5).", f64) + "," +
        described("s2Mult", "S2/R2 multiplier (default 2.5).", f64) + "," +
        described("s3Mult", "S3/R3 multiplier (default 3.5).", f64) + "},\"additionalProperties\":false}";
    // ends_with covers the whole property block, so the names, types, descriptions and order must
    // all match exactly; a failure message prints the full schema text.
    check(oskren.ends_with(properties), "oskren schema properties: " + std::string(oskren));
    // A second call must return the same storage as the first.
    check(oskren.data() == vol::oskren_ribbons_strategy::oskren_ribbons_strategy_params_schema().data(),
          "the schema text is built once");
}

void test_non_finite_prices_and_levels() {
    // The NaN sits late (bar 30) and the infinity early (bar 3), so a refusal does not depend on
    // where in the series the bad value lies.
    std::vector<double> with_nan = ramp(40), with_inf = ramp(40);
    with_nan[30] = nan;
    with_inf[3] = inf;
    const auto nan_input = closes_only(with_nan), inf_input = closes_only(with_inf);
    check_text(error_text(vol::z_score_breakout::z_score_breakout_strategy_wrapped(nan_input, std::nullopt)),
               non_finite, "z-score breakout, NaN close");
    // A two-bar series that holds a NaN gets the insufficient-data message instead, so the length
    // check runs before the finiteness check.
    check_text(
        error_text(vol::z_score_breakout::z_score_breakout_strategy_wrapped(closes_only({nan, 1.0}), std::nullopt)),
        "Insufficient data: Insufficient data for Z-Score Breakout strategy", "too short before non-finite");
    check_text(error_text(vol::standard_deviation::standard_deviation_strategy_wrapped(inf_input, std::nullopt)),
               non_finite, "standard deviation, infinite close");
    check_text(error_text(vol::z_score_reversion::z_score_reversion_strategy_wrapped(nan_input, std::nullopt)),
               non_finite, "z-score reversion, NaN close");
    check_text(error_text(vol::oskren_ribbons_strategy::oskren_ribbons_strategy_wrapped(nan_input, std::nullopt)),
               non_finite, "oskren, NaN close");
    // A NaN close only silences the bars it reaches; the bands read around it.
    check(vol::keltner_channel_breakout::keltner_channel_breakout_strategy_wrapped(nan_input, std::nullopt).has_value(),
          "the Keltner channel takes a NaN close");
    // The percent rank's metadata restates the descriptor.
    const json::Json meta = stats::percent_rank::percent_rank_strategy_metadata();
    // Only the shape is pinned: an object with exactly five keys, whatever their names or values.
    check(meta.is_object() && meta.as_object().size() == 5, "metadata has five keys");
}

}  // namespace

// Both groups run, and unit::finish decides the exit code from the checks recorded.
int main() {
    test_schemas();
    test_non_finite_prices_and_levels();
    return unit::finish();
}
