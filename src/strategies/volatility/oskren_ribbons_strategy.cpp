/*
 * Follows the close across the ribbons' midline and emits a signal only when the held direction
 * changes: 1 on turning long, -1 on turning short. A forgiveness band, a share of the S1 to R1
 * width, keeps closes near the midline from counting. Flips that come close together are counted.
 * When the count reaches the limit, a pause of `cooldownBars` evaluated bars begins, and during it
 * every bar holds 0. The indicator provides the midline and bands. All direction, flip and pause
 * state lives in locals of one pass over the bars.
 */
#include "strategies/volatility/oskren_ribbons_strategy.h"

#include <cmath>
#include <cstddef>

#include "indicators/volatility/oskren_ribbons.h"
#include "strategies/utils/contract.h"

namespace strategies_core::volatility::oskren_ribbons_strategy {
namespace {

namespace contract = utils::contract;
namespace ind = indicators_core::volatility::oskren_ribbons;

// Traits the contract helpers read: defaults, bounds rows and field descriptions. Only five fields
// have bounds. The three multipliers and exitFlatOnCooldown have none.
struct OskrenRibbonsStrategy {
    using Config = types::configs::OskrenRibbonsStrategyConfig;
    static constexpr std::string_view config_description =
        "Oskren Ribbons Strategy configuration \u2014 open approximation of the Rodeviradez midline trend "
        "system.\n\n"
        "Close above midline = long bias, close below = short bias. Cooldown/max-flip and forgiveness filters are "
        "simplified versus the proprietary Rodeviradez midline system. Notes:"
        " - `midline_forgiveness_pct` is % of band width (not hard percent), as the Rodeviradez documentation also "
        "defines it."
        " - `max_consecutive_flips` + `cooldown_bars` gate chop around the midline."
        " - `exit_flat_on_cooldown` controls whether a cooldown forces flat.";
    static Config defaults() {
        return {.period = 20,
                .atrPeriod = 14,
                .s1Mult = 1.5,
                .s2Mult = 2.5,
                .s3Mult = 3.5,
                .midlineForgivenessPct = 0.0,
                .maxConsecutiveFlips = 3,
                .cooldownBars = 5,
                .exitFlatOnCooldown = true};
    }
    static constexpr contract::Bound bounds[] = {{"period", 5.0, 50.0, 1.0},
                                                 {"atrPeriod", 5.0, 50.0, 1.0},
                                                 {"midlineForgivenessPct", 0.0, 50.0, 5.0},
                                                 {"maxConsecutiveFlips", 1.0, 5.0, 1.0},
                                                 {"cooldownBars", 0.0, 20.0, 1.0}};
    static constexpr contract::FieldDescription field_descriptions[] = {
        {"period", "Midline EMA period (default 20)."},
        {"atrPeriod", "ATR period (default 14)."},
        {"s1Mult", "S1/R1 multiplier (default 1.5)."},
        {"s2Mult", "S2/R2 multiplier (default 2.5)."},
        {"s3Mult", "S3/R3 multiplier (default 3.5)."},
        {"midlineForgivenessPct",
         "Forgiveness as % of band width before a midline flip counts (default 0 = no forgiveness)."},
        {"maxConsecutiveFlips", "Max direction flips before cooldown triggers (default 3)."},
        {"cooldownBars", "Bars to wait after max flips (default 5)."},
        {"exitFlatOnCooldown",
         "If true, exit to flat during cooldown; if false, hold position through cooldown (default true)."},
    };
};

}  // namespace

error::Result<registry::Signals> oskren_ribbons_strategy_wrapped(const registry::StrategyInput& input,
                                                                 std::optional<json::Json> config) {
    const bool supplied = config.has_value();
    auto cfg = contract::read_config<OskrenRibbonsStrategy>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());
    const std::uint32_t period = *cfg->period, atr_period = *cfg->atrPeriod;
    const double s1 = *cfg->s1Mult, s2 = *cfg->s2Mult, s3 = *cfg->s3Mult;
    const double forgiveness = *cfg->midlineForgivenessPct;
    // Only the periods depend on a supplied configuration. The checks below apply to defaults as
    // well.
    if (supplied) {
        if (auto f = contract::check_range(period, 2, 100, "Oskren Ribbons period must be between 2 and 100"))
            return std::unexpected(*f);
        if (auto f = contract::check_range(atr_period, 2, 100, "Oskren Ribbons atr_period must be between 2 and 100"))
            return std::unexpected(*f);
    }
    // Each multiplier must lie within 0.1 to 10, even when the defaults are used. The first one
    // out of range stops the run.
    for (const double m : {s1, s2, s3})
        if (auto f = contract::check_range(m, 0.1, 10.0, "Oskren Ribbons multipliers must be between 0.1 and 10"))
            return std::unexpected(*f);
    if (auto f = contract::check_range(forgiveness, 0.0, 100.0, "midline_forgiveness_pct must be between 0 and 100"))
        return std::unexpected(*f);

    const indicators_core::View closes = input.closes;
    // A missing highs or lows series is replaced by the closes, so the ribbons can still be
    // computed from closes alone.
    const indicators_core::View highs = contract::series_or_closes(input.highs, input);
    const indicators_core::View lows = contract::series_or_closes(input.lows, input);
    auto ribbons = ind::oskren_ribbons(
        highs, lows, closes,
        ind::OskrenRibbonsConfig{.period = period, .atrPeriod = atr_period, .s1Mult = s1, .s2Mult = s2, .s3Mult = s3});
    // Indicator failures, such as unusable input or periods, are returned as a strategy error and
    // produce no signals.
    if (!ribbons) return std::unexpected(error::StrategyError(ribbons.error()));

    // Forgiveness is given in percent, so 10 becomes 0.1 of the band width.
    const double frac = forgiveness / 100.0;
    // Flips at most this many bars apart count as one run (64-bit: no wrap-around).
    const std::uint64_t flip_window = 2 * std::uint64_t{period} >= 6 ? 2 * std::uint64_t{period} : 5;
    const std::uint64_t max_flips = *cfg->maxConsecutiveFlips, cooldown_bars = *cfg->cooldownBars;
    const bool exit_flat = *cfg->exitFlatOnCooldown;

    int held = 0;  // 1 long, -1 short, 0 flat
    std::uint64_t cooldown = 0, flips = 0;
    bool flipped_before = false;
    std::size_t last_flip = 0;
    const std::size_t n = closes.size();
    registry::Signals out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double mid = ribbons->midline[i], r1 = ribbons->r1[i], lower1 = ribbons->s1[i], close = closes[i];
        // Warm-up bars, where any value is NaN, neither advance the pause nor change the held
        // direction or the flip count.
        if (std::isnan(mid) || std::isnan(r1) || std::isnan(lower1) || std::isnan(close)) {
            out.push_back(0);  // the ribbons' warm-up: no bar of a pause either
            continue;
        }
        // A pause consumes one bar per evaluated bar. With exitFlatOnCooldown, the direction is
        // dropped, so the next close outside the band signals again even in the old direction.
        // Without it, the held direction survives and a close on the same side stays silent.
        if (cooldown > 0) {
            --cooldown;
            if (exit_flat) held = 0;
            out.push_back(0);
            continue;
        }
        // Example: r1 110, s1 90, mid 100, forgiveness 10 gives a band of 2. Closes above 102 want
        // long, closes below 98 want short, and close 101 wants nothing. With forgiveness 0, any
        // close off the midline counts.
        const double band = std::fabs(r1 - lower1) * frac;
        const double upper = mid + band, lower = mid - band;
        const int wanted = close > upper ? 1 : (close < lower ? -1 : 0);
        // A close inside the band or on the side already held emits 0 and leaves the direction as
        // it is. Starting flat, the first close outside the band always signals.
        if (wanted == 0 || wanted == held) {
            out.push_back(0);
            continue;
        }
        out.push_back(static_cast<std::int8_t>(wanted));
        // The flip is emitted before the pause logic, so the flip that starts a pause is still
        // reported. A flip counts 1 if it is the first one or if it comes more than the window
        // after the last flip. Otherwise it extends the run.
        const std::uint64_t count = !flipped_before || i - last_flip > flip_window ? 1 : flips + 1;
        // Example: with a limit of 3 and a window of 40, flips at bars 30, 45 and 60 count 1, 2
        // and 3, so a pause starts after bar 60. A limit of 0 or 1 pauses after every flip.
        // cooldownBars 0 only resets the count.
        if (count >= max_flips) {
            cooldown = cooldown_bars;
            flips = 0;
        } else {
            flips = count;
        }
        held = wanted;
        last_flip = i;
        flipped_before = true;
    }
    return out;
}

json::Json oskren_ribbons_strategy_defaults() { return contract::defaults_record<OskrenRibbonsStrategy>(); }

std::string_view oskren_ribbons_strategy_params_schema() { return contract::params_schema<OskrenRibbonsStrategy>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "oskren_ribbons_strategy",
    .name = "Oskren Ribbons Strategy",
    .category = "volatility",
    .default_timeframes = registry::TIMEFRAMES_1H_4H_1D,
    .description =
        "Open approximation of Oskren Ribbons midline flip system: close>midline long, close<midline "
        "short, with forgiveness/cooldown filters and optional flat-on-cooldown. Loses in chop, captures "
        "trends.",
    .run = oskren_ribbons_strategy_wrapped,
    .defaults = oskren_ribbons_strategy_defaults,
    .params_schema = oskren_ribbons_strategy_params_schema,
};

}  // namespace strategies_core::volatility::oskren_ribbons_strategy
