#pragma once
// Ichimoku cloud: two midpoint lines of highs and lows (tenkan over the short window, kijun over
// the medium window), two spans pushed `medium` bars into the future (span A from the two
// lines, span B the midpoint over the long window) and the closes pulled `close` bars back.
// Positions without a value (warm-up, the shift of the spans, the end of the lagging span)
// hold 0.0, not NaN.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "indicators/primitives.h"
#include "json/record.h"

namespace indicators_core::momentum::ichimoku_cloud {

// `short` and `long` are C++ keywords: their members carry a trailing underscore, their keys
// are the plain words.
struct IchimokuCloudConfig {
    std::optional<std::uint32_t> short_;  // tenkan window; absent: 9
    std::optional<std::uint32_t> medium;  // kijun window and the forward shift of both spans; absent: 26
    std::optional<std::uint32_t> long_;   // span B window; absent: 52
    std::optional<std::uint32_t> close;   // bars the lagging span pulls the closes back; absent: 26

    static constexpr auto json_table() {
        using C = IchimokuCloudConfig;
        return json::table<C>(
            "IchimokuCloudConfig",
            {{"short", &C::short_}, {"medium", &C::medium}, {"long", &C::long_}, {"close", &C::close}});
    }
};

struct IchimokuCloudResult {
    Series tenkan;        // n values
    Series kijun;         // n values
    Series ssa;           // n + medium values
    Series ssb;           // n + medium values
    Series lagging_span;  // n values

    static constexpr auto json_table() {
        using R = IchimokuCloudResult;
        return json::table<R>("IchimokuCloudResult", {{"tenkan", &R::tenkan},
                                                      {"kijun", &R::kijun},
                                                      {"ssa", &R::ssa},
                                                      {"ssb", &R::ssb},
                                                      {"lagging_span", &R::lagging_span}});
    }
};

// The four settings with every absent one at its default; 0 is kept (it computes).
struct IchimokuSettings {
    std::uint32_t short_, medium, long_, close;
};
IchimokuSettings settings_of(const std::optional<IchimokuCloudConfig>& config);

// Midpoint of the window's largest high and smallest low, NaN values ignored on each side (a
// side with no value gives an infinity, both sides NaN); 0.0 before the window is full and
// everywhere for a window of 0. One value per high. Lows should be at least as long as highs:
// positions beyond the end of a shorter lows stay 0.0.
Series average_price_reducer(View highs, View lows, std::size_t period);

// The five series. Never fails: highs, lows and closes of different lengths, or empty ones,
// give five empty series; every setting, 0 included, computes. The spans take n + medium
// values each: a very long shift may raise std::bad_alloc.
IchimokuCloudResult ichimoku_cloud(View highs, View lows, View closes,
                                   const std::optional<IchimokuCloudConfig>& config = std::nullopt);

// Caller buffers: n values for tenkan, kijun and lagging_span, n + medium for ssa and ssb.
struct IchimokuCloudBuffers {
    double* tenkan;
    double* kijun;
    double* ssa;
    double* ssb;
    double* lagging_span;
};

// The same series written into caller buffers, for inputs of one length n >= 1. The span
// buffers must come zeroed: only their last n positions are written, so the pages of a long
// zero shift that the caller got from calloc are never touched.
void ichimoku_cloud_into(View highs, View lows, View closes, const IchimokuSettings& s,
                         const IchimokuCloudBuffers& out);

}  // namespace indicators_core::momentum::ichimoku_cloud
