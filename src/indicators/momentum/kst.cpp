#include "indicators/momentum/kst.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace indicators_core::momentum::kst {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The simple moving average (a running sum), except that a window of exact zeros gives exactly
// 0.0: the running sum keeps the rounding residue of the values that left the window. A count
// of the window's values other than 0.0 (NaN included) finds such windows in the same pass.
void smoothed_into(View values, std::size_t period, double* out) {
    internal::sma::sma_into(values, period, out);
    const std::size_t n = values.size();
    if (period == 0 || period > n) return;
    std::size_t non_zero = 0;
    for (std::size_t i = 0; i < n; ++i) {
        non_zero += values[i] != 0.0 ? 1 : 0;
        if (i >= period) non_zero -= values[i - period] != 0.0 ? 1 : 0;
        if (i + 1 >= period && non_zero == 0) out[i] = 0.0;
    }
}

}  // namespace

void roc_into(View values, std::size_t period, double* out) {
    const std::size_t n = values.size();
    const std::size_t warm = std::min(period, n);
    std::fill_n(out, warm, NaN);
    for (std::size_t i = warm; i < n; ++i) {
        const double prev = values[i - period];
        out[i] = (prev != 0.0 && !std::isnan(prev)) ? (values[i] - prev) / std::fabs(prev) * 100.0 : NaN;
    }
}

Series roc(View values, std::size_t period) { return series_from(values, period, roc_into); }

void kst_into(View values, const std::optional<KSTConfig>& config, double* kst_out, double* signal_out) {
    const KSTConfig c = config.value_or(KSTConfig{});
    const std::size_t roc_periods[4] = {c.roc1Period.value_or(10), c.roc2Period.value_or(15), c.roc3Period.value_or(20),
                                        c.roc4Period.value_or(30)};
    const std::size_t sma_periods[4] = {c.sma1Period.value_or(10), c.sma2Period.value_or(10), c.sma3Period.value_or(10),
                                        c.sma4Period.value_or(15)};
    const std::size_t n = values.size();
    Series rate(n), smoothed(n);
    for (std::size_t k = 0; k < 4; ++k) {
        roc_into(values, roc_periods[k], rate.data());
        smoothed_into(rate, sma_periods[k], smoothed.data());
        // ((s1 + s2) + s3) + s4, equal weights; a NaN term carries through the sum.
        if (k == 0) std::copy(smoothed.begin(), smoothed.end(), kst_out);
        else
            for (std::size_t i = 0; i < n; ++i) kst_out[i] = kst_out[i] + smoothed[i];
    }
    smoothed_into({kst_out, n}, c.signalPeriod.value_or(9), signal_out);
}

KSTResult kst(View values, const std::optional<KSTConfig>& config) {
    KSTResult r{Series(values.size()), Series(values.size())};
    kst_into(values, config, r.kst.data(), r.signal.data());
    return r;
}

}  // namespace indicators_core::momentum::kst
