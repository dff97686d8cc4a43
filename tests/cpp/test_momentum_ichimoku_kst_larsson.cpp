// Unit test of the Ichimoku, KST and Larsson library functions where no Python function reaches
// them: series of unequal lengths, empty series, the window routine and the rate of change on
// their own, and the longest shift of the spans over an empty series.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "check.h"
#include "indicators/momentum/ichimoku.h"
#include "indicators/momentum/kst.h"
#include "indicators/momentum/larsson.h"

namespace {

using unit::check;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using Vec = std::vector<double>;

namespace ichimoku = indicators_core::momentum::ichimoku_cloud;
namespace kst = indicators_core::momentum::kst;
namespace larsson = indicators_core::momentum::larsson;

// Equal element by element, NaN matching NaN.
bool same(const Vec& got, const Vec& want) {
    // Different lengths are never equal, even when both series are all NaN.
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!(got[i] == want[i] || (std::isnan(got[i]) && std::isnan(want[i])))) return false;
    return true;
}

// True only when all five Ichimoku series are empty.
bool all_empty(const ichimoku::IchimokuCloudResult& r) {
    return r.tenkan.empty() && r.kijun.empty() && r.ssa.empty() && r.ssb.empty() && r.lagging_span.empty();
}

}  // namespace

int main() {
    // Four bars of highs, lows and closes; shorter is one bar shorter than them.
    const Vec h{3.0, 5.0, 4.0, 6.0}, l{1.0, 2.0, 2.0, 3.0}, c{2.0, 4.0, 3.0, 5.0};
    const Vec shorter{1.0, 2.0, 2.0};
    // Every Ichimoku period is set to the largest uint32 value.
    const ichimoku::IchimokuCloudConfig longest{
        .short_ = 4294967295u, .medium = 4294967295u, .long_ = 4294967295u, .close = 4294967295u};

    // Ichimoku: unequal or empty series give five empty series, whatever the settings.
    check(all_empty(ichimoku::ichimoku_cloud(h, shorter, c)), "ichimoku: lows one shorter");
    check(all_empty(ichimoku::ichimoku_cloud(h, l, shorter)), "ichimoku: closes one shorter");
    // A longer closes series fails as well as a shorter one.
    check(all_empty(ichimoku::ichimoku_cloud(h, l, Vec{1, 2, 3, 4, 5})), "ichimoku: closes longer");
    // Empty input gives five empty series even when the spans would be shifted by the largest
    // period.
    check(all_empty(ichimoku::ichimoku_cloud({}, {}, {}, longest)), "ichimoku: empty with the longest settings");
    // With windows of 2 on h and l, bar 1 has max(3, 5) = 5 and min(1, 2) = 1, giving 3; bar 2
    // gives (5 + 2) / 2 = 3.5 and bar 3 gives (6 + 2) / 2 = 4.
    const auto small = ichimoku::ichimoku_cloud(
        h, l, c, ichimoku::IchimokuCloudConfig{.short_ = 2, .medium = 2, .long_ = 3, .close = 1});
    // Bar 0 is 0.0, not NaN, because its window is not yet full.
    check(same(small.tenkan, {0.0, 3.0, 3.5, 4.0}), "ichimoku: tenkan");
    // Span A is four values moved forward by two bars, so it has 6 entries, with zeros in front.
    check(same(small.ssa, {0.0, 0.0, 0.0, 3.0, 3.5, 4.0}), "ichimoku: span A");
    // Over a three-bar window, bar 2 gives (5 + 1) / 2 = 3 and bar 3 gives (6 + 2) / 2 = 4; these
    // are then moved forward by two bars like span A.
    check(same(small.ssb, {0.0, 0.0, 0.0, 0.0, 3.0, 4.0}), "ichimoku: span B");
    // The closes moved back one bar, with 0.0 filling the last place.
    check(same(small.lagging_span, {4.0, 3.0, 5.0, 0.0}), "ichimoku: lagging span");
    const auto defaults = ichimoku::ichimoku_cloud(h, l, c);
    // The spans have four bars plus a shift of 26 under the default settings, while tenkan keeps
    // the input length.
    check(defaults.ssa.size() == 30 && defaults.ssb.size() == 30 && defaults.tenkan.size() == 4,
          "ichimoku: default lengths");

    // The window routine: the length of highs, 0.0 where lows end early; empty and zero windows.
    check(same(ichimoku::average_price_reducer(h, l, 2), {0.0, 3.0, 3.5, 4.0}), "reducer: window 2");
    // The output follows the length of the highs; bar 3 needs lows[3], which does not exist, so it
    // gives 0.0.
    check(same(ichimoku::average_price_reducer(h, shorter, 2), {0.0, 3.0, 3.5, 0.0}), "reducer: lows shorter");
    check(same(ichimoku::average_price_reducer(h, Vec{}, 1), {0.0, 0.0, 0.0, 0.0}), "reducer: no lows");
    // A window of 0 and a window longer than the series both give 0.0 at every bar.
    check(same(ichimoku::average_price_reducer(h, l, 0), {0.0, 0.0, 0.0, 0.0}), "reducer: window 0");
    check(same(ichimoku::average_price_reducer(h, l, 4294967295u), {0.0, 0.0, 0.0, 0.0}), "reducer: longest window");
    // Empty highs give an empty output whatever the lows are.
    check(ichimoku::average_price_reducer({}, l, 3).empty(), "reducer: empty highs");
    // At bar 1 the NaN values are skipped: the highest high is 2.0 and the lowest low is 1.0,
    // giving 1.5.
    check(same(ichimoku::average_price_reducer(Vec{NaN, 2.0}, Vec{1.0, NaN}, 2), {0.0, 1.5}), "reducer: NaN ignored");

    // KST and its rate of change on empty and short series.
    const auto empty_kst = kst::kst({});
    check(empty_kst.kst.empty() && empty_kst.signal.empty(), "kst: empty");
    // Rates of change of distance 0 are all 0.0 for a nonzero price, and averages of 1 keep them,
    // so KST and its signal are 0.0.
    const auto one = kst::kst(Vec{5.0}, kst::KSTConfig{.roc1Period = 0,
                                                       .roc2Period = 0,
                                                       .roc3Period = 0,
                                                       .roc4Period = 0,
                                                       .sma1Period = 1,
                                                       .sma2Period = 1,
                                                       .sma3Period = 1,
                                                       .sma4Period = 1,
                                                       .signalPeriod = 1});
    check(same(one.kst, {0.0}) && same(one.signal, {0.0}), "kst: one bar against itself");
    // Bar 1 gives (0 − 2) / 2 × 100 = −100; bar 2 divides by a previous price of 0 and gives NaN,
    // and bars 3 and 4 touch the NaN value.
    check(same(kst::roc(Vec{2.0, 0.0, -4.0, NaN, 1.0}, 1), {NaN, -100.0, NaN, NaN, NaN}), "roc: distance 1");
    // The expected values divide by the absolute previous price: (−1 + 2) / 2 × 100 = 50 and (−3 +
    // 1) / 1 × 100 = −200, so the sign follows the direction of the move.
    check(same(kst::roc(Vec{-2.0, -1.0, -3.0}, 1), {NaN, 50.0, -200.0}), "roc: negative prices");
    // A price compared with itself gives 0.0, except 0.0, which gives NaN, and NaN.
    check(same(kst::roc(Vec{2.0, 0.0, NaN}, 0), {0.0, NaN, NaN}), "roc: distance 0");
    check(same(kst::roc(Vec{2.0, 3.0}, 4294967295u), {NaN, NaN}), "roc: longest distance");
    check(kst::roc({}, 3).empty(), "roc: empty");

    // Larsson: empty, and lows shorter or longer than highs.
    const auto none = larsson::larsson({}, {});
    // Empty highs and lows give three empty series.
    check(none.v1.empty() && none.v2.empty() && none.signal.empty(), "larsson: empty");
    Vec rising(40), lows(40);
    // Both series hold 100 down to 61, one lower on each bar.
    for (std::size_t i = 0; i < 40; ++i) rising[i] = lows[i] = 100.0 - static_cast<double>(i);
    const auto full = larsson::larsson(rising, lows);
    // The lows are cut to 35 bars while the highs keep 40.
    const auto cut = larsson::larsson(rising, Vec(lows.begin(), lows.begin() + 35));
    check(full.signal[34] == larsson::LarssonSignal::P3 && cut.signal[34] == larsson::LarssonSignal::P3,
          "larsson: falling, P3 before the cut");
    // From bar 35 on there is no median price: v1 and v2 are NaN and the signal is P1, yet the
    // length stays 40 and bar 34 matches the full run.
    check(cut.signal.size() == 40 && cut.signal[35] == larsson::LarssonSignal::P1 && std::isnan(cut.v1[35]) &&
              std::isnan(cut.v2[39]) && cut.v1[34] == full.v1[34],
          "larsson: no median price past a shorter lows");
    Vec longer = lows;
    // One extra, very large low beyond the end of the highs.
    longer.push_back(1e9);
    const auto extra = larsson::larsson(rising, longer);
    // The extra low must change nothing, because the output follows the highs.
    check(same(extra.v1, full.v1) && same(extra.v2, full.v2) && extra.signal == full.signal,
          "larsson: values of lows past highs ignored");
    check(std::string(larsson::to_text(larsson::LarssonSignal::P2)) == "P2", "larsson: state text");
    return unit::finish();
}
