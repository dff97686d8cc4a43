// Python functions of the momentum indicators, in four groups: MACD and the oscillators of
// averages, the awesome and Chaikin oscillators, the window oscillators, and Ichimoku, KST and
// Larsson.
#include "python/indicators/momentum.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <tuple>
#include <utility>

#include "indicators/error.h"
#include "indicators/internal/stages.h"
#include "indicators/momentum/awesome_oscillator.h"
#include "indicators/momentum/chaikin_oscillator.h"
#include "indicators/momentum/ichimoku.h"
#include "indicators/momentum/kst.h"
#include "indicators/momentum/larsson.h"
#include "indicators/momentum/macd.h"
#include "indicators/momentum/momentum_index.h"
#include "indicators/momentum/oskren_momentum_oscillator.h"
#include "indicators/momentum/percentage_price_oscillator.h"
#include "indicators/momentum/percentage_volume_oscillator.h"
#include "indicators/momentum/rate_of_change.h"
#include "indicators/momentum/rsi.h"
#include "indicators/momentum/stochastic.h"
#include "indicators/momentum/ultimate_oscillator.h"
#include "indicators/momentum/williams_r.h"
#include "python/config.h"
#include "python/convert.h"
#include "python/numpy.h"
#include "python/to_py.h"
#include "python/validation.h"

namespace hexlorin::indicators {

namespace momentum = indicators_core::momentum;

// ---- MACD, price and volume oscillators, RSI ----
// Python functions of MACD, the percentage price and volume oscillators, the RSI and the Oskren
// momentum oscillator.

namespace {

// The zero checks: the names a configuration object may not set to 0, in the order checked.
// The volume oscillator cannot compute with a period of 0, so a 0 given by position is refused
// after reading with the same names, in declared field order.
const ZeroChecked kVolumeOscillatorPeriods = {"fast_period", "slow_period", "signal_period"};
const ZeroChecked kRsiPeriod = {"period"};

}  // namespace

PyObject* py_macd(Call& c) {
    SeriesArg closes = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(closes);
    auto config = read_config_arg<momentum::macd::MACDConfig>(std::move(given));
    return to_py_filled<momentum::macd::MACDResult>(closes.size(), [&](const auto& out) {
        return momentum::macd::macd_into(closes, config, out[0], out[1], out[2]);
    });
}

PyObject* py_percentage_price_oscillator(Call& c) {
    namespace ppo = momentum::percentage_price_oscillator;
    SeriesArg prices = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(prices);
    auto config = read_config_arg<ppo::PercentagePriceOscillatorConfig>(std::move(given));
    return to_py_filled<ppo::PercentagePriceOscillatorResult>(prices.size(), [&](const auto& out) {
        return ppo::percentage_price_oscillator_into(prices, config, out[0], out[1], out[2]);
    });
}

PyObject* py_percentage_volume_oscillator(Call& c) {
    namespace pvo = momentum::percentage_volume_oscillator;
    SeriesArg volumes = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(volumes);
    auto config = read_config_arg<pvo::PercentageVolumeOscillatorConfig>(std::move(given), kVolumeOscillatorPeriods);
    refuse_zero_fields(config, kVolumeOscillatorPeriods);
    return to_py_filled<pvo::PercentageVolumeOscillatorResult>(volumes.size(), [&](const auto& out) {
        return indicators_core::error::Result<indicators_core::error::Written>(
            pvo::percentage_volume_oscillator_into(volumes, config, out[0], out[1], out[2]));
    });
}

PyObject* py_rsi(Call& c) {
    SeriesArg closings = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(closings);
    auto config = read_config_arg<momentum::rsi::RSIConfig>(std::move(given), kRsiPeriod);
    return f64_filled(closings.size(), [&](double* out) {
        momentum::rsi::rsi_into(closings, config ? config->period : std::nullopt, out);
    });
}

PyObject* py_oskren_momentum_oscillator(Call& c) {
    namespace omo = momentum::oskren_momentum_oscillator;
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config = read_config_arg<omo::OskrenMomentumOscillatorConfig>(std::move(given));
    return to_py_filled<omo::OskrenMomentumOscillatorResult>(highs.size(), [&](const auto& out) {
        return omo::oskren_momentum_oscillator_into(highs, lows, closes, config,
                                                    {out[0], out[1], out[2], out[3], out[4]});
    });
}

// ---- awesome and Chaikin oscillators ----
// Python functions of the awesome and Chaikin oscillators.

namespace awesome = indicators_core::momentum::awesome_oscillator;
namespace chaikin = indicators_core::momentum::chaikin_oscillator;

// A zero period is left to the library, which refuses it.
PyObject* py_awesome_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1);
    ConfigArg given = to_config(c, 2);
    validate_arrays({&highs, &lows});
    auto config = read_config_arg<awesome::AwesomeOscillatorConfig>(std::move(given));
    return f64_filled(highs.size(),
                      [&](double* out) { return awesome::awesome_oscillator_into(highs, lows, config, out); });
}

// The averages cannot run with a period of 0: a zero in a configuration object is refused
// before reading, one given by position after it.
PyObject* py_chaikin_oscillator(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2), volumes = to_series(c, 3);
    ConfigArg given = to_config(c, 4);
    validate_arrays({&highs, &lows, &closes, &volumes});
    auto config = read_config_arg<chaikin::ChaikinOscillatorConfig>(std::move(given), {"fast_period", "slow_period"});
    refuse_zero_fields(config, {"fast_period", "slow_period"});
    return to_py_filled<chaikin::ChaikinOscillatorResult>(highs.size(), [&](const auto& out) {
        chaikin::chaikin_oscillator_into(highs, lows, closes, volumes, config, out[0], out[1]);
        return indicators_core::error::Result<void>{};  // equal lengths: validated above
    });
}

// ---- window oscillators ----
// Python functions of the stochastic oscillator, Williams %R, the ultimate oscillator, the
// price rate of change, the momentum index and Qstick. Qstick has no library function: its
// computation (a simple average of close minus open) is the body of its Python function.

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
    return f64_filled(highs.size(),
                      [&](double* out) { uo::ultimate_oscillator_into(highs, lows, closes, config, out); });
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

// ---- Ichimoku, KST and Larsson ----
// Python functions of the Ichimoku cloud, the Know Sure Thing and Larsson.

namespace ichimoku = indicators_core::momentum::ichimoku_cloud;
namespace kst = indicators_core::momentum::kst;
namespace larsson = indicators_core::momentum::larsson;

namespace {

// A new zeroed float64 array of n values. NumPy takes the memory from calloc, so a long
// stretch of zeros costs address space but no pages until it is read or written; a request
// beyond what can be had raises MemoryError.
std::pair<Ref, double*> zeroed_f64_array(std::size_t n) {
    ensure_numpy();
    if (n > static_cast<std::size_t>(NPY_MAX_INTP) / sizeof(double)) throw std::bad_alloc();
    npy_intp dims[1] = {static_cast<npy_intp>(n)};
    Ref array = Ref::check(PyArray_ZEROS(1, dims, NPY_DOUBLE, 0));
    auto* data = static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(array.get())));
    return {std::move(array), data};
}

}  // namespace

PyObject* py_ichimoku_cloud(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1), closes = to_series(c, 2);
    ConfigArg given = to_config(c, 3);
    validate_arrays({&highs, &lows, &closes});
    auto config =
        read_config_arg<ichimoku::IchimokuCloudConfig>(std::move(given), {"short", "medium", "long", "close"});
    const ichimoku::IchimokuSettings s = ichimoku::settings_of(config);

    // Arrays in the record's declared order; the spans are n + medium long (64-bit sizes).
    const std::size_t n = highs.size();
    const std::size_t spans = n + static_cast<std::size_t>(s.medium);
    std::array<Ref, 5> arrays;
    std::array<double*, 5> data{};
    for (std::size_t i : {0, 1, 4}) {
        auto [array, values] = new_f64_array(n);
        arrays[i] = Ref(array);
        data[i] = values;
    }
    for (std::size_t i : {2, 3}) std::tie(arrays[i], data[i]) = zeroed_f64_array(spans);
    ichimoku::ichimoku_cloud_into(highs, lows, closes, s, {data[0], data[1], data[2], data[3], data[4]});

    static constexpr auto table = json::detail::table_of<ichimoku::IchimokuCloudResult>();
    static constexpr auto order = json::detail::key_order<ichimoku::IchimokuCloudResult>();
    Ref dict = Ref::check(PyDict_New());
    for (std::size_t i : order) {
        // The spans' first medium positions are the zeros they were created with.
        to_py_detail::finite_or_nan(i == 2 || i == 3 ? data[i] + s.medium : data[i], n);
        to_py_detail::set_item(dict.get(), table.fields[i].key, arrays[i].release());
    }
    return dict.release();
}

PyObject* py_kst(Call& c) {
    SeriesArg prices = to_series(c, 0);
    ConfigArg given = to_config(c, 1);
    require_non_empty(prices);
    auto config = read_config_arg<kst::KSTConfig>(
        std::move(given), {"roc1_period", "roc2_period", "roc3_period", "roc4_period", "sma1_period", "sma2_period",
                           "sma3_period", "sma4_period", "signal_period"});
    return to_py_filled<kst::KSTResult>(prices.size(), [&](const auto& out) {
        kst::kst_into(prices, config, out[0], out[1]);
        return indicators_core::error::Result<void>{};
    });
}

PyObject* py_larsson(Call& c) {
    SeriesArg highs = to_series(c, 0), lows = to_series(c, 1);
    validate_arrays({&highs, &lows});
    larsson::LarssonResult r = larsson::larsson(highs, lows);

    // The states as a list of texts, one shared str per state.
    const std::array<Ref, 3> texts = {str("P1"), str("P2"), str("P3")};
    Ref signal = Ref::check(PyList_New(static_cast<Py_ssize_t>(r.signal.size())));
    for (std::size_t i = 0; i < r.signal.size(); ++i)
        PyList_SET_ITEM(signal.get(), static_cast<Py_ssize_t>(i),
                        Py_NewRef(texts[static_cast<std::size_t>(r.signal[i])].get()));

    Ref dict = Ref::check(PyDict_New());  // keys in ascending order
    to_py_detail::set_item(dict.get(), "signal", signal.release());
    to_py_detail::set_item(dict.get(), "v1", to_py_detail::value_to_py(std::move(r.v1)));
    to_py_detail::set_item(dict.get(), "v2", to_py_detail::value_to_py(std::move(r.v2)));
    return dict.release();
}

}  // namespace hexlorin::indicators
