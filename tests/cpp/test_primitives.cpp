// Unit test of the library code that no Python function reaches: the series primitives that
// no Python function exposes (the rolling maximum, the moving standard deviation, the true
// range, both window extremes in one pass), against plain loops written from their definitions,
// and the failure texts and check order of trend averages whose Python functions check first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/primitives.h"
#include "indicators/trend/chained_averages.h"
#include "indicators/trend/vwma.h"

namespace {

using unit::check;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

void check_series(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    bool ok = got.size() == want.size();
    for (std::size_t i = 0; ok && i < got.size(); ++i) ok = same(got[i], want[i]);
    check(ok, what);
}

// NaN before p-1, then the largest non-NaN value of the window (negative infinity when none).
std::vector<double> reference_rolling_max(const std::vector<double>& v, std::size_t p) {
    std::vector<double> out(v.size(), NaN);
    if (p == 0 || p > v.size()) return out;
    for (std::size_t i = 0; i + p <= v.size(); ++i) {
        double m = -Inf;
        for (std::size_t k = i; k < i + p; ++k)
            if (!std::isnan(v[k]) && v[k] > m) m = v[k];
        out[i + p - 1] = m;
    }
    return out;
}

// Welford's update over each window afresh, divisor p; NaN where the final mean is NaN.
std::vector<double> reference_std_dev(const std::vector<double>& v, std::size_t p) {
    std::vector<double> out(v.size(), NaN);
    if (p == 0 || p > v.size()) return out;
    for (std::size_t i = p - 1; i < v.size(); ++i) {
        double mean = 0.0, m2 = 0.0;
        for (std::size_t k = 1; k <= p; ++k) {
            const double x = v[i + 1 - p + k - 1];
            const double d = x - mean;
            mean = d / static_cast<double>(k) + mean;
            m2 = m2 + (x - mean) * d;
        }
        if (!std::isnan(mean)) out[i] = std::sqrt(m2 / static_cast<double>(p));
    }
    return out;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The largest (smallest) of the up-to-p values ending at each position, folded from the
// oldest: a value replaces the running one only when strictly better, NaN never does; a window
// without a number gives -inf (+inf). A period of 0 is taken as 1.
std::vector<double> reference_window_extreme(const std::vector<double>& v, std::size_t p, bool largest) {
    std::vector<double> out;
    p = std::max<std::size_t>(p, 1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        double m = largest ? -Inf : Inf;
        for (std::size_t k = i + 1 > p ? i + 1 - p : 0; k <= i; ++k)
            if (largest ? v[k] > m : v[k] < m) m = v[k];
        out.push_back(m);
    }
    return out;
}

// window_channel_into: the largest and smallest of the same bits as the folds (signed zeros
// and NaN skipping included) and their midpoint (largest + smallest) * 0.5.
void check_channel(const std::vector<double>& v, std::size_t p) {
    const auto hi = reference_window_extreme(v, p, true), lo = reference_window_extreme(v, p, false);
    std::vector<double> upper(v.size()), middle(v.size()), lower(v.size());
    indicators_core::utils::rolling::window_channel_into(v, p, upper.data(), middle.data(), lower.data());
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i)
        ok = ok && same_bits(upper[i], hi[i]) && same_bits(lower[i], lo[i]) &&
             same_bits(middle[i], (hi[i] + lo[i]) * 0.5);
    check(ok, "window channel, period " + std::to_string(p) + ", length " + std::to_string(v.size()));
}

void check_error(const indicators_core::error::SeriesResult& got, const char* want, const char* what) {
    if (got.has_value()) return check(false, std::string(what) + ": no error");
    unit::check_text(got.error().message(), want, what);
}

}  // namespace

int main() {
    using indicators_core::utils::rolling::rolling_max;
    check_series(rolling_max(std::vector<double>{1, NaN, 3}, 2), {NaN, 1, 3}, "1, NaN, 3 with p = 2");
    check_series(rolling_max(std::vector<double>{NaN, NaN}, 2), {NaN, -Inf}, "NaN, NaN with p = 2");
    check_series(rolling_max(std::vector<double>{1, 2}, 0), {NaN, NaN}, "period 0");
    check_series(rolling_max(std::vector<double>{1, 2}, 3), {NaN, NaN}, "period longer than the series");
    check_series(rolling_max(std::vector<double>{}, 2), {}, "empty series");

    // Odd arguments never read out of bounds (this test is built with AddressSanitizer) and give
    // the contract's results.
    namespace ic = indicators_core;
    const std::vector<double> v{1, 2, 3, 4};
    const std::vector<double> shorter{1, 2};
    const std::vector<double> empty;
    for (std::size_t p : {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{5}, std::size_t{1} << 33}) {
        for (auto* f :
             {ic::internal::sma::sma_internal, ic::internal::ema::ema_internal, ic::internal::smma::smma_internal,
              ic::internal::moving_std::std_dev_internal, ic::internal::moving_sum::moving_sum_internal,
              ic::trend::rma::rma_internal, ic::trend::wma::wma_internal, ic::trend::moving_max::moving_max_internal,
              ic::trend::moving_min::moving_min_internal, ic::trend::kaufman_efficiency_ratio::er_internal,
              ic::utils::rolling::rolling_max}) {
            check(f(v, p).size() == v.size() && f(empty, p).empty(), "result length with period " + std::to_string(p));
        }
    }
    check_series(ic::internal::ema::ema_internal(v, 0), {NaN, NaN, NaN, NaN}, "ema with period 0");
    check_series(ic::trend::rma::rma_internal(v, 0), {NaN, NaN, NaN, NaN}, "rma with period 0");
    using ic::internal::moving_std::std_dev_internal;
    check_series(std_dev_internal(std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}, 8),
                 {NaN, NaN, NaN, NaN, NaN, NaN, NaN, 2.0}, "population deviation, divisor p");
    // Each window afresh: only the windows holding the NaN or the infinity are NaN.
    check_series(std_dev_internal(std::vector<double>{1, 3, NaN, 5, 7, Inf, 2, 4}, 2),
                 {NaN, 1, NaN, NaN, 1, NaN, NaN, 1}, "deviation windows holding NaN or infinity");
    check_series(ic::internal::true_range::tr_internal(std::vector<double>{NaN, NaN}, std::vector<double>{NaN, NaN},
                                                       std::vector<double>{NaN, NaN}),
                 {NaN, 0}, "true range of NaN operands");
    check_series(ic::internal::true_range::tr_internal(std::vector<double>{10, 12}, std::vector<double>{8, 11},
                                                       std::vector<double>{9, 11}),
                 {2, 3}, "true range");
    // Shorter companions: positions they cannot serve stay NaN.
    check_series(ic::internal::true_range::tr_internal(v, shorter, shorter), {0, 1, NaN, NaN},
                 "true range, short lows");
    check_series(ic::internal::true_range::tr_internal(v, v, empty), {0, NaN, NaN, NaN}, "true range, no closes");
    check_series(ic::internal::true_range::tr_internal(v, empty, v), {NaN, NaN, NaN, NaN}, "true range, no lows");

    // Checks the Python functions run before the library: lengths, then non-finite values,
    // then emptiness.
    using indicators_core::trend::mass_index::mass_index;
    using indicators_core::trend::vwma::vwma;
    const std::vector<double> one{1.0}, two{1.0, 2.0}, with_nan{1.0, NaN};
    check_error(vwma(empty, empty), "Arrays cannot be empty", "vwma of empty series");
    check_error(vwma(with_nan, one), "Arrays must have equal length: Array at index 1 has length 1, expected 2",
                "vwma lengths before values");
    check_error(vwma(one, empty), "Arrays must have equal length: Array at index 1 has length 0, expected 1",
                "vwma empty volumes");
    check_error(vwma(two, with_nan), "Input contains a non-finite value (NaN or Infinity)", "vwma NaN volume");
    check_error(mass_index(two, one, 0), "Arrays must have equal length: Array at index 1 has length 1, expected 2",
                "mass index lengths before the period");
    check_error(mass_index(empty, empty, 0), "Period must be greater than 0, got 0", "mass index zero period");
    const auto of_empty = mass_index(empty, empty);
    check(of_empty && of_empty->empty(), "mass index of empty series");

    std::mt19937 gen(7);
    std::uniform_int_distribution<int> value(-4, 4), length(1, 120), period(1, 40), kind(0, 9);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<double> v(static_cast<std::size_t>(length(gen)));
        for (double& x : v) {
            const int k = kind(gen);
            x = k == 0 ? NaN : k == 1 ? Inf : k == 2 ? -Inf : value(gen);
        }
        const std::size_t p = static_cast<std::size_t>(period(gen));
        check_series(rolling_max(v, p), reference_rolling_max(v, p), "random series");
        check_series(std_dev_internal(v, p), reference_std_dev(v, p), "random deviation");
    }
    // Both extremes in one pass: ties of 0.0 and -0.0 (the oldest is kept), NaN, infinities,
    // windows longer than the series, and enough values for both halves of the block pass.
    std::mt19937 pairs_gen(11);
    std::uniform_int_distribution<int> pair_length(1, 300), pair_period(0, 70);
    const double pair_values[] = {0.0, -0.0, 1.0, -1.0, 2.5, NaN, Inf, -Inf};
    std::uniform_int_distribution<int> pick(0, 7);
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<double> v(static_cast<std::size_t>(pair_length(pairs_gen)));
        for (double& x : v) x = pair_values[pick(pairs_gen)];
        check_channel(v, static_cast<std::size_t>(pair_period(pairs_gen)));
    }
    check_channel({}, 3);
    check_channel({NaN, NaN, 1.0}, 2);
    return unit::finish();
}
