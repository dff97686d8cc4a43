// Unit test of the volume library functions where no Python function reaches them: series of
// unequal length and empty series (the Python functions refuse both before the call).
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "check.h"
#include "indicators/volume/ease_of_movement.h"
#include "indicators/volume/force_index.h"
#include "indicators/volume/money_flow_index.h"
#include "indicators/volume/negative_volume_index.h"
#include "indicators/volume/on_balance_volume.h"
#include "indicators/volume/volume_price_trend.h"

namespace {

using unit::check;
using Vec = std::vector<double>;
namespace volume = indicators_core::volume;

void check_empty(const Vec& got, const std::string& what) { check(got.empty(), what + ": empty series"); }

}  // namespace

int main() {
    const Vec four{1.0, 2.0, 3.0, 4.0}, three{1.0, 2.0, 3.0}, empty;

    // Unequal lengths give the empty series, either way round; the buffer forms write nothing.
    for (const auto& [closes, volumes] : {std::pair{&four, &three}, std::pair{&three, &four}}) {
        check_empty(volume::obv::obv(*closes, *volumes), "obv lengths");
        check_empty(volume::volume_price_trend::volume_price_trend(*closes, *volumes), "vpt lengths");
        check_empty(volume::negative_volume_index::negative_volume_index(*closes, *volumes, 5.0), "nvi lengths");
        Vec untouched(4, -1.0);
        check(!volume::obv::obv_into(*closes, *volumes, untouched.data()), "obv_into refuses");
        check(!volume::volume_price_trend::volume_price_trend_into(*closes, *volumes, untouched.data()),
              "vpt_into refuses");
        check(!volume::negative_volume_index::negative_volume_index_into(*closes, *volumes, {}, untouched.data()),
              "nvi_into refuses");
        check(untouched == Vec(4, -1.0), "refused buffers stay unwritten");
    }

    // The money flow index compares lows, closes and volumes, in that order, with highs.
    for (int odd = 0; odd < 4; ++odd) {
        std::vector<const Vec*> series{&four, &four, &four, &four};
        series[odd] = &three;
        const std::string what = "mfi lengths, series " + std::to_string(odd);
        check_empty(volume::mfi::mfi(*series[0], *series[1], *series[2], *series[3]), what);
        Vec untouched(4, -1.0);
        check(!volume::mfi::mfi_into(*series[0], *series[1], *series[2], *series[3], {}, untouched.data()) &&
                  untouched == Vec(4, -1.0),
              what + ": buffer form writes nothing");
    }
    check_empty(volume::mfi::mfi(empty, empty, empty, empty, volume::mfi::MFIConfig{.period = 0, .priceSource = {}}),
                "mfi empty");

    // Force index: unequal lengths give the empty series; a period of 0 has no average (NaN).
    check_empty(volume::force_index::force_index(four, three), "fi lengths");
    check_empty(volume::force_index::force_index(empty, empty, volume::force_index::FIConfig{.period = 0}), "fi empty");
    {
        const Vec zero = volume::force_index::force_index(four, four, volume::force_index::FIConfig{.period = 0});
        check(zero.size() == 4 && std::isnan(zero[0]) && std::isnan(zero[3]), "fi period 0 is NaN throughout");
        check(volume::force_index::force_index(four, four, volume::force_index::FIConfig{.period = 1}) ==
                  Vec{1.0, 2.0, 3.0, 4.0},
              "fi period 1");
    }

    // Ease of movement: lows then volumes compared with highs; a period of 0 gives the empty series.
    check_empty(volume::ease_of_movement::ease_of_movement(four, three, four, 2), "emv lows length");
    check_empty(volume::ease_of_movement::ease_of_movement(four, four, three, 2), "emv volumes length");
    check_empty(volume::ease_of_movement::ease_of_movement(four, four, four, 0), "emv period 0");
    check_empty(volume::ease_of_movement::ease_of_movement(empty, empty, empty, 3), "emv empty");
    {
        Vec untouched(4, -1.0);
        check(!volume::ease_of_movement::ease_of_movement_into(four, four, four, 0, untouched.data()) &&
                  untouched == Vec(4, -1.0),
              "emv_into refuses period 0");
        const Vec wide = volume::ease_of_movement::ease_of_movement(four, four, four, 4294967295u);
        check(wide.size() == 4 && std::isnan(wide[0]) && std::isnan(wide[3]), "emv huge period is NaN");
    }

    // Empty series return the empty series without reading anything.
    check_empty(volume::obv::obv(empty, empty), "obv empty");
    check_empty(volume::volume_price_trend::volume_price_trend(empty, empty), "vpt empty");
    check_empty(volume::negative_volume_index::negative_volume_index(empty, empty), "nvi empty");

    // The library forms agree with the buffer forms the Python functions use.
    check(volume::obv::obv(four, four) == Vec{0.0, 2.0, 5.0, 9.0}, "obv values");
    check(volume::negative_volume_index::negative_volume_index(four, Vec{4.0, 3.0, 3.0, 5.0}) ==
              Vec{1000.0, 2000.0, 3000.0, 3000.0},
          "nvi values");
    // Period 0 and a period beyond the series, straight from a record.
    check(volume::mfi::mfi(four, four, four, four, volume::mfi::MFIConfig{.period = 0, .priceSource = "typical"}) ==
              Vec(4, 0.0),
          "mfi period 0");
    check(volume::mfi::mfi(four, four, four, four, volume::mfi::MFIConfig{.period = 4294967295u, .priceSource = {}}) ==
              Vec(4, 100.0),
          "mfi huge period");
    return unit::finish();
}
