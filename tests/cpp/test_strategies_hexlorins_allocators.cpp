// Unit test of the portfolio library functions on inputs no Python call can produce: non-finite
// factor values, NaN composites, and the standardisation and volatility of equal values whose
// rounded mean is not exactly their value.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "strategies/hexlorins/allocators.h"

namespace {

using unit::check;
namespace pf = strategies_core::hexlorins::portfolio;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

std::vector<pf::FactorPoint> points(const std::vector<double>& values) {
    std::vector<pf::FactorPoint> out;
    for (double v : values) out.push_back({"X", 0.0, v});
    return out;
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-12; }

}  // namespace

int main() {
    // Equal values: no score, although their computed mean leaves a residue.
    for (double x : pf::z_score_normalize(std::vector<double>{0.1, 0.1, 0.1})) check(x == 0.0, "equal values score 0");
    {
        const auto z = pf::z_score_normalize(std::vector<double>{1.0, NaN, 2.0, Inf, 3.0, -Inf});
        const double want[] = {-1.0, 0.0, 0.0, 0.0, 1.0, 0.0};
        for (int i = 0; i < 6; ++i)
            check(near(z[i], want[i]), "z-score over finite values, position " + std::to_string(i));
    }
    for (double x : pf::z_score_normalize(std::vector<double>{NaN, 4.0, Inf}))
        check(x == 0.0, "one finite value scores 0");
    check(pf::z_score_normalize(std::vector<double>{}).empty(), "empty series");

    // Returns of exactly 0.1 each have no volatility.
    check(pf::return_volatility(std::vector<double>{1000.0, 1100.0, 1210.0, 1331.0}, 3) == 0.0, "equal returns");
    check(std::isnan(pf::return_volatility(std::vector<double>{1.0, 2.0, NaN, 2.0}, 3)), "NaN return");
    check(pf::return_volatility(std::vector<double>{1.0, 2.0}, 4294967295u) == 0.0, "huge period");

    check(pf::selection_count(NaN, 10) == 1, "NaN percentile");
    check(pf::selection_count(-3.0, 10) == 1, "negative percentile");
    check(pf::selection_count(0.29, 100) == 28, "0.29 of 100");
    check(pf::selection_count(1e300, 10) == std::numeric_limits<std::uint64_t>::max(), "saturated count");
    check(pf::selection_count(Inf, 10) == std::numeric_limits<std::uint64_t>::max(), "infinite percentile");

    // Lists of different lengths: no weights.
    const std::vector<pf::Bar> bars(3);
    check(pf::multi_factor_strategy(points({1, 2, 3}), points({1, 2}), points({1, 2, 3}), bars, std::nullopt).empty(),
          "unequal lengths");
    check(pf::multi_factor_strategy({}, {}, {}, {}, std::nullopt).empty(), "no assets");

    // An infinite weight makes the composites -inf, NaN, +inf: the NaN ranks last.
    pf::MultiFactorConfig cfg;
    cfg.valueWeight = Inf;
    cfg.topPercentile = 0.67;
    const auto w = pf::multi_factor_strategy(points({1, 2, 3}), points({0, 0, 0}), points({0, 0, 0}), bars, cfg);
    check(w.size() == 3 && w[0] == 0.5 && w[1] == 0.0 && w[2] == 0.5, "NaN composite ranks last");
    cfg.topPercentile = 0.34;
    const auto w1 = pf::multi_factor_strategy(points({1, 2, 3}), points({0, 0, 0}), points({0, 0, 0}), bars, cfg);
    check(w1.size() == 3 && w1[2] == 1.0, "best of the NaN ranking");

    // Dual momentum: a NaN momentum is passed over even when it is the only one.
    const auto d = pf::dual_momentum_weights({{NaN, 1.0}, {1.0, 0.5}}, pf::DualMomentumConfig{1u, std::nullopt});
    check(d[0] == 0.0 && d[1] == 0.0, "NaN momentum never best");
    return unit::finish();
}
