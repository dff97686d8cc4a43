/*
 * Computes Oskren ribbons: an EMA midline of the closes and three tiers of bands at multiples of
 * the smoothed true range above and below it, plus two half-tier lines. Inputs, periods and
 * multipliers are all validated before any buffer is touched. The midline is computed first, then
 * the ATR into the r3 buffer, then one pass derives every band per bar. Each bar reads r3 before
 * overwriting it.
 */
#include "indicators/volatility/oskren_ribbons.h"

#include <cmath>
#include <limits>

#include "indicators/utils/equal_lengths.h"

namespace indicators_core::volatility::oskren_ribbons {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// True when first_non_finite finds no NaN or infinity, that is, when it returns the length.
bool finite(View v) { return first_non_finite(v) == v.size(); }

}  // namespace

error::Result<void> oskren_ribbons_into(View highs, View lows, View closes,
                                        const std::optional<OskrenRibbonsConfig>& config,
                                        const OskrenRibbonsBuffers& out) {
    using error::IndicatorError;
    if (auto e = utils::length_mismatch({highs, lows, closes})) return std::unexpected(*e);
    // The finiteness of the data is checked before the config, so bad input fails even with a zero
    // period.
    if (!finite(highs) || !finite(lows) || !finite(closes))
        return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    // An absent config behaves like one with every field absent, so each value_or below supplies
    // its default.
    const OskrenRibbonsConfig c = config.value_or(OskrenRibbonsConfig{});
    const std::size_t period = c.period.value_or(20);
    const std::size_t atr_period = c.atrPeriod.value_or(14);
    const double k1 = c.s1Mult.value_or(1.5), k2 = c.s2Mult.value_or(2.5), k3 = c.s3Mult.value_or(3.5);
    if (period == 0 || atr_period == 0) return std::unexpected(IndicatorError::invalid_period(0));
    // A NaN multiplier fails here with the finiteness message, before the sign test runs.
    if (!std::isfinite(k1) || !std::isfinite(k2) || !std::isfinite(k3))
        return std::unexpected(IndicatorError::invalid_input("OskrenRibbons multipliers must be finite"));
    // Written as !(k > 0.0) so that zero and negatives fail; NaN cannot reach this test.
    if (!(k1 > 0.0) || !(k2 > 0.0) || !(k3 > 0.0))
        return std::unexpected(IndicatorError::invalid_input("OskrenRibbons multipliers must be > 0"));

    const std::size_t n = highs.size();
    // Sets the NaN warm-up of the whole output, since every band is NaN wherever the midline is.
    internal::ema::ema_into(closes, period, out.midline);
    // The ATR goes into the r3 buffer, which each bar reads before it writes its bands there.
    double* atr = out.r3;
    trend::rma::rma_into(internal::true_range::tr_internal(highs, lows, closes), atr_period, atr);
    for (std::size_t j = 0; j < n; ++j) {
        const double m = out.midline[j];
        const double a = atr[j];
        // This branch also writes r3[j] as NaN, after its ATR value has been read.
        if (std::isnan(m) || std::isnan(a)) {
            out.s1[j] = out.r1[j] = out.s2[j] = out.r2[j] = out.s3[j] = out.r3[j] = NaN;
            out.mid_upper[j] = out.mid_lower[j] = NaN;
            continue;
        }
        // For example, m = 100, a = 2 and the default multipliers give r1 = 103, s1 = 97, r2 =
        // 105, s2 = 95, r3 = 107 and s3 = 93.
        const double r1 = m + k1 * a, s1 = m - k1 * a;
        out.r1[j] = r1;
        out.s1[j] = s1;
        out.r2[j] = m + k2 * a;
        out.s2[j] = m - k2 * a;
        out.r3[j] = m + k3 * a;
        out.s3[j] = m - k3 * a;
        // Continuing that example, mid_upper = (103 + 100) / 2 = 101.5 and mid_lower = 98.5, which
        // is half a first-tier distance from the midline.
        out.mid_upper[j] = (r1 + m) * 0.5;
        out.mid_lower[j] = (m + s1) * 0.5;
    }
    return {};
}

error::Result<OskrenRibbonsResult> oskren_ribbons(View highs, View lows, View closes,
                                                  const std::optional<OskrenRibbonsConfig>& config) {
    const std::size_t n = highs.size();
    // Nine series, in the struct's member order, each of highs.size() values.
    OskrenRibbonsResult result{Series(n), Series(n), Series(n), Series(n), Series(n),
                               Series(n), Series(n), Series(n), Series(n)};
    return error::filled(std::move(result), [&](OskrenRibbonsResult& r) {
        // The buffer order must match OskrenRibbonsBuffers' member order, because the initializer
        // is positional.
        return oskren_ribbons_into(highs, lows, closes, config,
                                   {r.midline.data(), r.s1.data(), r.r1.data(), r.s2.data(), r.r2.data(), r.s3.data(),
                                    r.r3.data(), r.mid_upper.data(), r.mid_lower.data()});
    });
}

}  // namespace indicators_core::volatility::oskren_ribbons
