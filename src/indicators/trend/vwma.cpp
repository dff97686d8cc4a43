#include "indicators/trend/vwma.h"

#include <cmath>
#include <string>

namespace indicators_core::trend::vwma {

error::Result<void> vwma_into(View closes, View volumes, std::optional<std::uint32_t> period, double* out) {
    using error::IndicatorError;
    const std::size_t n = closes.size();
    const std::size_t p = period.value_or(20);

    if (volumes.size() != n)
        return std::unexpected(IndicatorError::length_mismatch(
            "Array at index 1 has length " + std::to_string(volumes.size()) + ", expected " + std::to_string(n)));
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Arrays cannot be empty"));

    // One pass over both running sums (each step adds the entering value, then subtracts the
    // leaving one; the leaving close x volume is the same product again). The two sums are
    // independent, so their chains overlap.
    const double* c = closes.data();
    const double* v = volumes.data();
    double weighted = 0.0, volume = 0.0;
    // The running volume sum can keep a rounding residue after fractional volumes have left
    // the window; a window whose volumes are all zero is told exactly instead, by the bar of
    // the latest non-zero volume (one past it, 0 while there is none).
    std::size_t after_nonzero = 0;
    auto emit = [&](std::size_t i) {
        after_nonzero = v[i] != 0.0 ? i + 1 : after_nonzero;
        const bool all_zero = after_nonzero == 0 || i - (after_nonzero - 1) >= p;
        const double mean = weighted / volume;  // taken on every bar, so the choice needs no branch
        out[i] = all_zero | (volume == 0.0) ? 0.0 : mean;
    };
    const std::size_t warm = p < n ? p : n;
    for (std::size_t i = 0; i < warm; ++i) {
        weighted = weighted + c[i] * v[i];
        volume = volume + v[i];
        emit(i);
    }
    for (std::size_t i = warm; i < n; ++i) {
        weighted = weighted + c[i] * v[i];
        weighted = weighted - c[i - p] * v[i - p];
        volume = volume + v[i];
        volume = volume - v[i - p];
        emit(i);
    }
    // A NaN or infinity that enters a running sum leaves it NaN or infinite for good (an
    // infinity that leaves gives inf - inf = NaN; a non-finite close times a zero volume is
    // NaN), so two finite sums prove every input finite. Otherwise (an overflow too) scan.
    if (!std::isfinite(weighted) || !std::isfinite(volume))
        if (first_non_finite(closes) != n || first_non_finite(volumes) != n)
            return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));
    return {};
}

error::SeriesResult vwma(View closes, View volumes, std::optional<std::uint32_t> period) {
    return error::series_filled(closes.size(), [&](double* out) { return vwma_into(closes, volumes, period, out); });
}

}  // namespace indicators_core::trend::vwma
