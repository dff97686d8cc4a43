// Python functions of the stochastic oscillator, Williams %R, the ultimate oscillator, the
// price rate of change, the momentum index and Qstick. Qstick has no library function: its
// computation (a simple average of close minus open) is the body of its Python function.
#include "python/indicators/momentum.h"

#include <cstdint>
#include <optional>

#include "indicators/error.h"
#include "indicators/internal/stages.h"
#include "indicators/momentum/momentum_index.h"
#include "indicators/momentum/rate_of_change.h"
#include "indicators/momentum/stochastic.h"
#include "indicators/momentum/ultimate_oscillator.h"
#include "indicators/momentum/williams_r.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace momentum = indicators_core::momentum;

namespace {

using indicators_core::Series;
namespace error = indicators_core::error;

// The one-field records of the configured single-period functions.
struct PriceRateOfChangeConfig {
    std::optional<std::uint32_t> period;  // absent: 3

    static constexpr auto json_table() {
        return json::table<PriceRateOfChangeConfig>("PriceRateOfChangeConfig",
                                                    {{"period", &PriceRateOfChangeConfig::period}});
    }
};

struct MomentumIndexConfig {
    std::optional<std::uint32_t> period;  // absent: 14

    static constexpr auto json_table() {
        return json::table<MomentumIndexConfig>("MomentumIndexConfig", {{"period", &MomentumIndexConfig::period}});
    }
};

struct QstickConfig {
    std::optional<std::uint32_t> period;  // absent: 14

    static constexpr auto json_table() {
        return json::table<QstickConfig>("QstickConfig", {{"period", &QstickConfig::period}});
    }
};

template <class Config>
std::optional<std::uint32_t> period_of(const std::optional<Config>& config) {
    return config ? config->period : std::nullopt;
}

}  // namespace

PyObject* py_stochastic_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    namespace stoch = momentum::stochastic_oscillator;
    auto config = read_config_arg<stoch::StochConfig>(std::move(given), {"k_period", "d_period"});
    return to_py_filled<stoch::StochResult>(highs.size(), [&](const auto& out) {
        stoch::stochastic_oscillator_into(highs, lows, closes, config, out[0], out[1]);
        return error::Result<void>{};
    });
}

// No zero check: the library refuses a period of 0.
PyObject* py_williams_r(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<momentum::williams_r::WilliamsRConfig>(std::move(given));
    return f64_filled(highs.size(), [&](double* out) {
        return momentum::williams_r::williams_r_into(highs, lows, closes, period_of(config), out);
    });
}

PyObject* py_ultimate_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    namespace uo = momentum::ultimate_oscillator;
    auto config = read_config_arg<uo::UltimateOscillatorConfig>(std::move(given), {"period1", "period2", "period3"});
    return f64_filled(highs.size(), [&](double* out) { uo::ultimate_oscillator_into(highs, lows, closes, config, out); });
}

// No zero check: the library refuses a period of 0.
PyObject* py_price_rate_of_change(Call& c) {
    SeriesArg values = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(values);
    auto config = read_config_arg<PriceRateOfChangeConfig>(std::move(given));
    return f64_filled(values.size(), [&](double* out) {
        return momentum::price_rate_of_change::price_rate_of_change_into(values, period_of(config), out);
    });
}

// A period of 0 given by position gives NaN throughout.
PyObject* py_momentum_index(Call& c) {
    SeriesArg prices = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(prices);
    auto config = read_config_arg<MomentumIndexConfig>(std::move(given), {"period"});
    return f64_filled(prices.size(), [&](double* out) {
        momentum::momentum_index::momentum_index_into(prices, period_of(config), out);
    });
}

// The simple average of close minus open over `period` bars (absent: 14); a period of 0 given
// by position gives NaN throughout.
PyObject* py_qstick(Call& c) {
    SeriesArg opens = to_series(c, 0), closes = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&opens, &closes});
    auto config = read_config_arg<QstickConfig>(std::move(given), {"period"});
    const std::size_t period = period_of(config).value_or(14);
    // The simple average of close - open, each difference taken as the window reaches it.
    const double* o = opens.view().data();
    const double* cl = closes.view().data();
    return f64_filled(opens.size(), [&](double* out) {
        indicators_core::internal::stages::simple_average(
            opens.size(), period, [o, cl](std::size_t i) { return cl[i] - o[i]; }, out);
    });
}

}  // namespace hexlorin::indicators
