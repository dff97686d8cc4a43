"""The ADX and DMI strategies. Every signal series is compared with a plain loop written here from
the strategy's rule, fed with the indicator lines that the module's own indicator functions return
(those are tested against textbook loops in their own files).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import numpy as np
import pytest

import hexlorin
from directional_strategies import bars, error, hlc, nonzero, run


def sign_of(plus, minus):
    return 1 if plus > minus else -1 if minus > plus else 0


def adx_reference(h, l, c, period, threshold, sell_on_fall):
    lines = hexlorin.adx(h, l, c, {"period": period})
    a, plus, minus = lines["adx"], lines["plus_di"], lines["minus_di"]
    out = [0] * len(h)
    for i in range(3 * period, len(h)):
        if a[i - 1] <= threshold and a[i] > threshold:
            out[i] = sign_of(plus[i], minus[i])
        elif sell_on_fall and a[i - 1] >= threshold and a[i] < threshold:
            out[i] = -1
    return out


def adx_thresholds(h, l, c, period):
    """25, the median ADX after the warm-up, and an ADX value reached exactly just before a rise
    (so that a crossing starts on the threshold itself)."""
    a = hexlorin.adx(h, l, c, {"period": period})["adx"]
    tested = a[3 * period:]
    k = next(i for i in range(3 * period, len(a) - 1) if a[i + 1] > a[i])
    return [25.0, float(np.median(tested)), float(a[k])]


@pytest.mark.parametrize("period", [2, 5, 14])
@pytest.mark.parametrize("seed", [1, 2])
def test_adx_and_dmi_signals(period, seed):
    h, l, c = bars(300, seed)
    for threshold in adx_thresholds(h, l, c, period):
        expected = adx_reference(h, l, c, period, threshold, sell_on_fall=True)
        assert run("adx", {"highs": h, "lows": l, "closes": c}, {"period": period, "trendThreshold": threshold}) == expected
        expected = adx_reference(h, l, c, period, threshold, sell_on_fall=False)
        config = {"periodAdx": period, "adxThreshold": threshold, "periodDi": 99}  # the DI period changes nothing
        assert run("dmi", {"highs": h, "lows": l, "closes": c}, config) == expected
    median = adx_thresholds(h, l, c, period)[1]
    assert nonzero(adx_reference(h, l, c, period, median, True)) > 2


def test_adx_sells_on_a_fall_where_dmi_is_silent():
    h, l, c = bars(300, 3)
    threshold = adx_thresholds(h, l, c, 5)[1]
    adx = run("adx", {"highs": h, "lows": l, "closes": c}, {"period": 5, "trendThreshold": threshold})
    dmi = run("dmi", {"highs": h, "lows": l, "closes": c}, {"periodAdx": 5, "adxThreshold": threshold})
    a = hexlorin.adx(h, l, c, {"period": 5})["adx"]
    falls = [i for i in range(15, 300) if a[i - 1] >= threshold > a[i]]
    assert falls and all(adx[i] == -1 and dmi[i] == 0 for i in falls)


def test_adx_defaults_and_closes_alone():
    h, l, c = bars(200, 4)
    for config in (None, {}, [None, None], [14, 25.0]):
        assert run("adx", {"highs": h, "lows": l, "closes": c}, config) == adx_reference(h, l, c, 14, 25.0, True)
        assert run("dmi", {"highs": h, "lows": l, "closes": c}, config and [14, 14, 25.0]) == adx_reference(
            h, l, c, 14, 25.0, False)
    # without highs and lows both strategies work on the closes alone
    assert run("adx", {"closes": c}, {"trendThreshold": 10.0}) == adx_reference(c, c, c, 14, 10.0, True)
    assert run("dmi", {"closes": c}, {"adxThreshold": 10.0}) == adx_reference(c, c, c, 14, 10.0, False)


@pytest.mark.parametrize("threshold", [-5.0, 0.0, 150.0])
def test_adx_threshold_is_never_range_checked(threshold):
    h, l, c = bars(100, 5)
    assert run("adx", {"highs": h, "lows": l, "closes": c}, {"trendThreshold": threshold}) == adx_reference(
        h, l, c, 14, threshold, True)


def test_adx_checks_lengths_itself():
    d = hlc(60, 25)
    text = "Validation error: Highs, lows, and closes arrays must have the same length"
    for key in ("highs", "lows"):
        assert error("adx", {**d, key: d[key][:-1]}) == text
    assert error("adx", {"closes": d["closes"], "lows": d["lows"][:-1]}) == text
    # the length check comes before the minimum-length check
    assert error("adx", {"closes": d["closes"][:5], "lows": d["lows"][:4]}) == text


def test_dmi_short_highs_fail_before_the_indicator_compares_lengths():
    d = hlc(60, 28)
    assert error("dmi", {**d, "highs": d["highs"][:41]}) == "Insufficient data: Insufficient data for DMI strategy"
