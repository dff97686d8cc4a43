#pragma once
// Moving averages fed one value at a time. Fed a whole series, each gives exactly the series
// its primitive would, with the same operations in the same order; several of them can then
// run side by side in one pass without their intermediate series.
#include <cmath>
#include <cstddef>
#include <limits>

namespace indicators_core::internal::stages {

// The exponential average of a series that starts at its first non-NaN value: seeded with the
// mean of the p values from there (summed in order), then prev * (1 - a) + value * a with
// a = 2 / (p + 1). A series without NaN at its start gives `ema_internal`.
class EmaStage {
public:
    explicit EmaStage(std::size_t p)
        : p_(p), divisor_(static_cast<double>(p)), a_(2.0 / static_cast<double>(p + 1)), keep_(1.0 - a_) {}

    double push(double x) {
        if (count_ < p_) {
            if (count_ == 0 && std::isnan(x)) return std::numeric_limits<double>::quiet_NaN();  // not started
            sum_ += x;
            if (++count_ < p_) return std::numeric_limits<double>::quiet_NaN();
            prev_ = sum_ / divisor_;
            return prev_;
        }
        return step(x);
    }
    // Once seeded: the recursion alone.
    bool seeded() const { return count_ == p_; }
    // The latest average; NaN until seeded.
    double value() const { return prev_; }
    double step(double x) {
        prev_ = prev_ * keep_ + x * a_;
        return prev_;
    }

private:
    std::size_t p_, count_ = 0;
    double divisor_, a_, keep_, sum_ = 0.0, prev_ = std::numeric_limits<double>::quiet_NaN();
};

// Wilder's average as `rma_internal` computes it: the cumulative mean for the first p values,
// then (previous * (p - 1) + value) / p. Period 0 is not allowed.
class RmaStage {
public:
    explicit RmaStage(std::size_t p) : p_(p), pm1_(static_cast<double>(p - 1)), pd_(static_cast<double>(p)) {}

    double push(double v) {
        if (count_ < p_) {
            sum_ = sum_ + v;
            ++count_;
            prev_ = sum_ / static_cast<double>(count_);
        } else {
            prev_ = (prev_ * pm1_ + v) / pd_;
        }
        return prev_;
    }

private:
    std::size_t p_, count_ = 0;
    double pm1_, pd_, sum_ = 0.0, prev_ = 0.0;
};

// The running sum of a simple average's window, kept as the simple average keeps it: NaN
// values are counted instead of summed, and the caller adds the entering value before it
// subtracts the leaving one (the sum is never recomputed).
struct RunningSum {
    double sum = 0.0;
    std::size_t nans = 0;

    void enter(double x) {
        if (std::isnan(x)) ++nans;
        else sum += x;
    }
    void leave(double x) {
        if (std::isnan(x)) --nans;
        else sum -= x;
    }
    // The sum, or NaN while a NaN is in the window.
    double sum_or_nan() const { return nans == 0 ? sum : std::numeric_limits<double>::quiet_NaN(); }
};

// The simple average over p of value(0) .. value(n - 1) into o, with the running sum above:
// NaN before the first full window and while a NaN is in it. value(i) is asked again for the
// leaving value, so it must give the same value each time. With p 0 or above n, NaN throughout.
template <class Value>
void simple_average(std::size_t n, std::size_t p, Value value, double* o) {
    if (p == 0 || p > n) {
        for (std::size_t i = 0; i < n; ++i) o[i] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    RunningSum s;
    const double divisor = static_cast<double>(p);
    for (std::size_t b = 0; b < p; ++b) {
        s.enter(value(b));
        o[b] = std::numeric_limits<double>::quiet_NaN();
    }
    if (s.nans == 0) o[p - 1] = s.sum / divisor;
    for (std::size_t b = p; b < n; ++b) {
        s.enter(value(b));
        s.leave(value(b - p));
        o[b] = s.nans == 0 ? s.sum / divisor : std::numeric_limits<double>::quiet_NaN();
    }
}

}  // namespace indicators_core::internal::stages
