#include "indicators/trend/chained_averages.h"
#include "indicators/internal/stages.h"
#include "indicators/trend/period_checks.h"

#include <cmath>
#include <limits>
#include <string>

namespace indicators_core::trend {
namespace {

using internal::stages::EmaStage;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

template <class Primitive>
Series from_first_number(View x, std::size_t period, Primitive primitive) {
    std::size_t first = 0;
    while (first < x.size() && std::isnan(x[first])) ++first;
    Series out(x.size(), NaN);
    if (first == x.size()) return out;
    const Series tail = primitive(x.subspan(first), period);
    std::copy(tail.begin(), tail.end(), out.begin() + static_cast<std::ptrdiff_t>(first));
    return out;
}

}  // namespace

namespace chained {
Series ema_from_first_number(View x, std::size_t period) {
    return from_first_number(x, period, internal::ema::ema_internal);
}
Series moving_sum_from_first_number(View x, std::size_t period) {
    return from_first_number(x, period, internal::moving_sum::moving_sum_internal);
}
}  // namespace chained

namespace dema {
error::SeriesResult dema(View values, std::optional<std::uint32_t> period) {
    const std::size_t p = period.value_or(12);
    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));
    const std::size_t n = values.size();
    Series out(n);
    EmaStage s1(p), s2(p);
    std::size_t i = 0;
    for (; i < n && !s2.seeded(); ++i) {
        const double e1 = s1.push(values[i]);
        const double e2 = s2.push(e1);
        out[i] = std::isnan(e2) ? NaN : 2.0 * e1 - e2;
    }
    for (; i < n; ++i) {  // every stage seeded: the recursions alone
        const double e1 = s1.step(values[i]);
        const double e2 = s2.step(e1);
        out[i] = std::isnan(e2) ? NaN : 2.0 * e1 - e2;
    }
    return out;
}
}  // namespace dema

namespace tema {
error::SeriesResult tema(View values, std::optional<std::uint32_t> period) {
    const std::size_t p = period.value_or(2);
    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));
    const std::size_t n = values.size();
    Series out(n);
    EmaStage s1(p), s2(p), s3(p);
    std::size_t i = 0;
    for (; i < n && !s3.seeded(); ++i) {
        const double e1 = s1.push(values[i]);
        const double e2 = s2.push(e1);
        const double e3 = s3.push(e2);
        out[i] = (3.0 * e1 - 3.0 * e2) + e3;
    }
    for (; i < n; ++i) {  // every stage seeded: the recursions alone
        const double e1 = s1.step(values[i]);
        const double e2 = s2.step(e1);
        const double e3 = s3.step(e2);
        out[i] = (3.0 * e1 - 3.0 * e2) + e3;
    }
    return out;
}
}  // namespace tema

namespace tma {
error::SeriesResult tma(View values, std::optional<std::uint32_t> period) {
    const std::size_t p = period.value_or(4);
    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));
    // The simple average leaves NaN wherever its window holds a NaN, so the second pass needs
    // no start-at-first-number step.
    const Series first = internal::sma::sma_internal(values, p / 2 + 1);
    return internal::sma::sma_internal(first, p - p / 2);
}
}  // namespace tma

namespace trix {
error::SeriesResult trix(View values, std::optional<std::uint32_t> period) {
    const std::size_t p = period.value_or(4);
    if (auto e = zero_period_or_non_finite(p == 0, values)) return std::unexpected(std::move(*e));
    const std::size_t n = values.size();
    Series out(n, NaN);
    EmaStage s1(p), s2(p), s3(p);
    double before = NaN;  // the triple average one bar earlier
    std::size_t i = 0;
    for (; i < n && !s3.seeded(); ++i) before = s3.push(s2.push(s1.push(values[i])));
    for (; i < n; ++i) {  // every stage seeded: the recursions alone
        const double e3 = s3.step(s2.step(s1.step(values[i])));
        if (!std::isnan(e3) && !std::isnan(before)) out[i] = before == 0.0 ? 0.0 : (e3 - before) / before;
        before = e3;
    }
    return out;
}
}  // namespace trix

namespace mass_index {
error::SeriesResult mass_index(View highs, View lows, std::optional<std::uint32_t> ema_period,
                               std::optional<std::uint32_t> mi_period) {
    using error::IndicatorError;
    const std::size_t n = highs.size();
    const std::size_t q = ema_period.value_or(9);
    const std::size_t m = mi_period.value_or(25);
    if (lows.size() != n)
        return std::unexpected(IndicatorError::length_mismatch(
            "Array at index 1 has length " + std::to_string(lows.size()) + ", expected " + std::to_string(n)));
    if (q == 0) return std::unexpected(IndicatorError::invalid_period(0));

    Series ratio(n);
    for (std::size_t i = 0; i < n; ++i) ratio[i] = highs[i] - lows[i];
    const Series e1 = internal::ema::ema_internal(ratio, q);
    const Series e2 = chained::ema_from_first_number(e1, q);
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isnan(e2[i])) ratio[i] = NaN;
        else ratio[i] = e2[i] == 0.0 ? 0.0 : e1[i] / e2[i];
    }
    return chained::moving_sum_from_first_number(ratio, m);
}
}  // namespace mass_index

}  // namespace indicators_core::trend
