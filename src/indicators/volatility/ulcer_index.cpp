#include "indicators/volatility/ulcer_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "indicators/internal/stages.h"

namespace indicators_core::volatility::ulcer_index {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The simple average of the squared distances, kept as sma_internal keeps it (a running sum
// that adds the entering value, then subtracts the leaving one; NaN values counted apart),
// with three additions:
// - a window of zeros alone gives 0, not the sum's rounding residue (which can be of either
//   sign: rising values make the leaving square the only non-zero term);
// - infinite squares are counted apart like NaN, so one that has left the window does not
//   turn every later sum into NaN (inf - inf); while one is in the window the mean is infinite;
// - a sum of finite squares that overflows is summed afresh once it can be finite again.
class SquaresWindow {
public:
    explicit SquaresWindow(const double* sq, std::size_t p) : sq_(sq), p_(p) {}

    void enter(std::size_t i) {
        const double x = sq_[i];
        if (std::isinf(x)) {
            ++infinities_;
            return;
        }
        if (x == 0.0) ++zeros_;
        sum_.enter(x);
    }
    void leave(std::size_t i) {
        const double x = sq_[i];
        if (std::isinf(x)) {
            --infinities_;
            return;
        }
        if (x == 0.0) --zeros_;
        sum_.leave(x);
    }

    // The mean of the window ending at `last`.
    double mean(std::size_t last) {
        if (sum_.nans != 0) return NaN;
        if (infinities_ != 0) return Inf;
        if (zeros_ == p_) return 0.0;
        if (!std::isfinite(sum_.sum)) resum(last);
        return sum_.sum / static_cast<double>(p_);
    }

private:
    void resum(std::size_t last) {
        double s = 0.0;
        for (std::size_t k = last + 1 - p_; k <= last; ++k) s = s + sq_[k];
        sum_.sum = s;
    }

    const double* sq_;
    std::size_t p_;
    internal::stages::RunningSum sum_;
    std::size_t zeros_ = 0, infinities_ = 0;
};

}  // namespace

error::Result<void> ulcer_index_into(View values, std::size_t period, double* out) {
    using error::IndicatorError;
    const std::size_t n = values.size();
    if (n == 0) return std::unexpected(IndicatorError::invalid_input("Closings array cannot be empty"));
    if (period == 0) return std::unexpected(IndicatorError::invalid_period(0));
    if (first_non_finite(values) != n) return std::unexpected(IndicatorError::invalid_input(error::NON_FINITE_INPUT));

    std::fill_n(out, n, NaN);
    const std::size_t p = period;
    if (p > n) return {};  // no window maximum at all

    // Squared percent distance below the window maximum, NaN where the maximum is 0 or not
    // yet defined.
    Series sq(n, NaN);
    Series& rmax = sq;  // each position reads its maximum before writing its square there
    utils::rolling::rolling_max_into(values, p, rmax.data());
    for (std::size_t i = p - 1; i < n; ++i) {
        const double m = rmax[i];
        if (m == 0.0) {
            sq[i] = NaN;
            continue;
        }
        const double pct = (values[i] - m) / m * 100.0;
        sq[i] = pct * pct;
    }

    SquaresWindow window(sq.data(), p);
    for (std::size_t i = 0; i < p; ++i) window.enter(i);
    auto root = [](double mean) { return mean > 0.0 ? std::sqrt(mean) : (std::isnan(mean) ? NaN : 0.0); };
    out[p - 1] = root(window.mean(p - 1));
    for (std::size_t i = p; i < n; ++i) {
        window.enter(i);
        window.leave(i - p);
        out[i] = root(window.mean(i));
    }
    return {};
}

error::SeriesResult ulcer_index(View values, std::size_t period) {
    return error::series_filled(values.size(), [&](double* out) { return ulcer_index_into(values, period, out); });
}

}  // namespace indicators_core::volatility::ulcer_index
