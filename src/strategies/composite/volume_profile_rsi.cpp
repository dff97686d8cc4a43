#include "strategies/composite/volume_profile_rsi.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include <unistd.h>

#include "indicators/momentum/rsi.h"
#include "indicators/volume/volume_profile.h"
#include "strategies/composite/confluence.h"
#include "strategies/utils/contract.h"

namespace strategies_core::composite::volume_profile_rsi {
namespace {

namespace contract = utils::contract;
namespace profile = indicators_core::volume::volume_profile;

struct VolumeProfileRsi {
    using Config = types::configs::VolumeProfileRsiConfig;
    static constexpr std::string_view config_description = "Volume Profile RSI Strategy configuration";
    static Config defaults() {
        return {.rsiPeriod = 14, .rsiOversold = 30.0, .rsiOverbought = 70.0, .volumeProfileBins = 50};
    }
    static constexpr contract::Bound bounds[] = {{"rsiPeriod", 5.0, 30.0, 1.0},
                                                 {"rsiOversold", 10.0, 40.0, 5.0},
                                                 {"rsiOverbought", 60.0, 90.0, 5.0},
                                                 {"volumeProfileBins", 20.0, 100.0, 5.0}};
};

// The profile and the median take three arrays of one double per bin. A request beyond the
// machine's physical memory fails as an allocation failure up front: the kernel may grant
// such a request and end the process once the memory is touched.
void refuse_beyond_memory(std::uint64_t bins) {
    const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0) return;
    const std::uint64_t physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(page_size);
    if (bins > physical / (3 * sizeof(double))) throw std::bad_alloc();
}

// Median bin volume: the element at count / 2 of the volumes in ascending order (the upper
// middle one for an even count). NaN volumes sort after every number.
double median_volume(const std::vector<double>& volumes) {
    std::vector<double> sorted(volumes);
    const auto mid = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), mid, sorted.end(),
                     [](double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); });
    return *mid;
}

// Bin k holds the prices from levels[k] up to levels[k + 1]; the last bin holds everything from
// its level up, and a price below the lowest level counts in bin 0 (the input highs and lows
// need not bracket the closes). The levels ascend.
std::size_t bin_of(const std::vector<double>& levels, double price) {
    const auto above = std::upper_bound(levels.begin(), levels.end(), price);
    return above == levels.begin() ? 0 : static_cast<std::size_t>(above - levels.begin()) - 1;
}

}  // namespace

error::Result<registry::Signals> volume_profile_rsi_strategy_wrapped(const registry::StrategyInput& input,
                                                                     std::optional<json::Json> config) {
    auto cfg = contract::read_config<VolumeProfileRsi>(std::move(config));
    if (!cfg) return std::unexpected(cfg.error());

    const std::span<const double> closes = input.closes;
    const std::span<const double> highs = contract::series_or_closes(input.highs, input);
    const std::span<const double> lows = contract::series_or_closes(input.lows, input);
    const std::span<const double> volumes = contract::series_or_closes(input.volumes, input);
    const std::size_t n = closes.size();
    const std::uint64_t required = std::max<std::uint64_t>(confluence::plus(*cfg->rsiPeriod, 1), 2);
    if (n < required) return std::unexpected(confluence::too_short("Volume Profile + RSI", required, n));
    if (auto f = contract::check_equal_lengths({closes, highs, lows, volumes},
                                               "Highs, lows, closes, and volumes arrays must have the same length"))
        return std::unexpected(*f);

    const indicators_core::Series rsi = indicators_core::momentum::rsi::rsi(closes, *cfg->rsiPeriod);
    refuse_beyond_memory(*cfg->volumeProfileBins);
    // The profile spans the whole input, later bars included: each bar is judged against a
    // distribution that holds its own future. Kept so, as the strategy is defined that way.
    const profile::VolumeProfileResult p = profile::volume_profile(highs, lows, volumes, *cfg->volumeProfileBins);

    registry::Signals out(n, 0);
    // With fewer than two levels no bin is heavier or lighter than the median.
    if (p.price_levels.size() < 2) return out;
    const double median = median_volume(p.volumes);
    const double oversold = *cfg->rsiOversold, overbought = *cfg->rsiOverbought;
    for (std::size_t i = confluence::first_bar(required, n); i < n; ++i) {
        if (std::isnan(closes[i])) continue;  // a NaN close lies in no bin
        const double v = p.volumes[bin_of(p.price_levels, closes[i])];
        if (v > median && rsi[i] < oversold) out[i] = 1;
        else if (rsi[i] > overbought && v < median) out[i] = -1;
    }
    return out;
}

json::Json volume_profile_rsi_strategy_defaults() { return contract::defaults_record<VolumeProfileRsi>(); }

std::string_view volume_profile_rsi_strategy_params_schema() { return contract::params_schema<VolumeProfileRsi>(); }

constinit const registry::StrategyDescriptor DESCRIPTOR{
    .id = "volume_profile_rsi",
    .name = "Volume Profile + RSI",
    .category = "composite",
    .default_timeframes = registry::TIMEFRAMES_15M_1H_4H,
    .description = "Volume Profile + RSI",
    .run = volume_profile_rsi_strategy_wrapped,
    .defaults = volume_profile_rsi_strategy_defaults,
    .params_schema = volume_profile_rsi_strategy_params_schema,
};

}  // namespace strategies_core::composite::volume_profile_rsi
