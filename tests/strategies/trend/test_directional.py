"""Trend strategies on ADX/DMI, Aroon, vortex, SuperTrend, parabolic SAR and KAMA.

Every signal series is compared with a plain loop written here from the strategy's rule, fed
with the indicator lines that the module's own indicator functions return (those are tested
against textbook loops in their own files).
"""
import math

import numpy as np
import pytest

import hexlorin

IDS = ["adx", "dmi", "aroon", "vortex", "super_trend", "parabolic_sar", "dual_kama_crossover", "kama_slope",
       "kama_trend"]


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows and closes; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def hlc(n, seed, decimals=1):
    h, l, c = bars(n, seed, decimals)
    return {"highs": h, "lows": l, "closes": c}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


def nonzero(signals):
    return sum(1 for s in signals if s != 0)


def sign_of(plus, minus):
    return 1 if plus > minus else -1 if minus > plus else 0


# ---------------------------------------------------------------- reference loops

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


def aroon_reference(h, l, period, overbought, oversold):
    lines = hexlorin.aroon(h, l, {"period": period})
    up, down = lines["up"], lines["down"]
    out = [0] * len(h)
    for i in range(period, len(h)):
        if up[i - 1] <= overbought and up[i] > overbought:
            out[i] = 1
        elif down[i - 1] >= oversold and down[i] < oversold:
            out[i] = -1
    return out


def vortex_reference(h, l, c, period):
    lines = hexlorin.vortex(h, l, c, period)
    plus, minus = lines["plus"], lines["minus"]
    out = [0] * len(c)
    for i in range(period, len(c)):
        if plus[i - 1] <= minus[i - 1] and plus[i] > minus[i]:
            out[i] = 1
        elif plus[i - 1] >= minus[i - 1] and plus[i] < minus[i]:
            out[i] = -1
    return out


def super_trend_reference(h, l, c, period, multiplier):
    direction = hexlorin.super_trend(h, l, c, period, multiplier)["direction"]
    out, previous = [0] * len(h), 0
    for i in range(len(h)):
        if i >= period:
            if previous == -1 and direction[i] == 1:
                out[i] = 1
            elif previous == 1 and direction[i] == -1:
                out[i] = -1
        previous = direction[i]
    return out


def psar_reference(h, l, c, step, max_step):
    sar = hexlorin.parabolic_sar(h, l, c, {"step": step, "max": max_step})["psar_result"]
    out = [0] * len(h)
    above = c[0] > sar[0]
    for i in range(1, len(h)):
        now = c[i] > sar[i]
        if now and not above:
            out[i] = 1
        elif not now and above:
            out[i] = -1
        above = now
    return out


def dual_kama_reference(c, fast, slow):
    f = hexlorin.kama(c, {"period": fast})
    s = hexlorin.kama(c, {"period": slow})
    out, state = [0] * len(c), None
    for i in range(slow + 1, len(c)):
        if math.isnan(f[i]) or math.isnan(s[i]):
            continue
        tolerance = 1e-9 * max(1.0, abs(f[i]), abs(s[i]))
        if f[i] > s[i] + tolerance:
            if state == "below":
                out[i] = 1
            state = "above"
        elif f[i] < s[i] - tolerance:
            if state == "above":
                out[i] = -1
            state = "below"
    return out


def kama_slope_reference(c, period, run_length):
    k = hexlorin.kama(c, {"period": period})
    out, up, down = [0] * len(c), 0, 0
    for i in range(len(c) - 1):
        if math.isnan(k[i]) or math.isnan(k[i + 1]):
            up = down = 0
        elif k[i + 1] > k[i]:
            up, down = up + 1, 0
            if up == run_length:
                out[i + 1] = 1
        elif k[i + 1] < k[i]:
            up, down = 0, down + 1
            if down == run_length:
                out[i + 1] = -1
        else:
            up = down = 0
    return out


def kama_trend_reference(c, period, threshold):
    k = hexlorin.kama(c, {"period": period})
    er = hexlorin.kaufman_efficiency_ratio(c, period)
    out = [0] * len(c)
    for j in range(period + 1, len(c)):
        if math.isnan(k[j - 1]) or math.isnan(k[j]) or math.isnan(er[j]) or er[j] < threshold:
            continue
        if c[j - 1] <= k[j - 1] and c[j] > k[j]:
            out[j] = 1
        elif c[j - 1] >= k[j - 1] and c[j] < k[j]:
            out[j] = -1
    return out


# ---------------------------------------------------------------- ADX and DMI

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


# ---------------------------------------------------------------- Aroon and vortex

@pytest.mark.parametrize(
    "period, overbought, oversold",
    [(14, 70.0, 30.0), (10, 70.0, 30.0), (5, 80.0, 20.0), (4, 50.0, 75.0), (10, 20.0, 80.0), (2, 0.0, 100.0)],
)
def test_aroon_signals(period, overbought, oversold):
    # period 10 and 5 reach the levels exactly (multiples of 100 / period); levels with
    # overbought below oversold let a buy and a sell meet on one bar, and the buy wins
    h, l, c = bars(300, 7)
    config = {"period": period, "overbought": overbought, "oversold": oversold}
    expected = aroon_reference(h, l, period, overbought, oversold)
    assert run("aroon", {"highs": h, "lows": l, "closes": c}, config) == expected
    assert nonzero(expected) > 2


def test_aroon_buy_wins_a_bar_where_both_cross():
    # a new high (up jumps to 100) on a bar where the lowest low ages (down steps down by 25)
    h, l, c = bars(300, 8)
    lines = hexlorin.aroon(h, l, {"period": 4})
    up, down = lines["up"], lines["down"]
    both = [i for i in range(4, 300) if up[i - 1] <= 90 < up[i] and down[i - 1] >= 60 > down[i]]
    signals = run("aroon", {"highs": h, "lows": l, "closes": c}, {"period": 4, "overbought": 90.0, "oversold": 60.0})
    assert both and all(signals[i] == 1 for i in both)
    assert signals == aroon_reference(h, l, 4, 90.0, 60.0)


def test_aroon_counts_the_highs_not_the_closes():
    h, l, c = bars(120, 9)
    signals = run("aroon", {"highs": h, "lows": l, "closes": c[:100]}, {"period": 5})
    assert len(signals) == 120 and signals == aroon_reference(h, l, 5, 70.0, 30.0)
    # an absent series is replaced by the closes: lows absent, down line from the closes
    assert run("aroon", {"highs": h, "closes": c}) == aroon_reference(h, c, 14, 70.0, 30.0)
    assert run("aroon", {"closes": c}, {}) == aroon_reference(c, c, 14, 70.0, 30.0)


@pytest.mark.parametrize("period", [2, 5, 14, 30])
def test_vortex_signals(period):
    h, l, c = bars(300, 10 + period)
    expected = vortex_reference(h, l, c, period)
    assert run("vortex", {"highs": h, "lows": l, "closes": c}, {"period": period}) == expected
    assert nonzero(expected) > 2


def test_vortex_equal_lines_on_the_previous_bar_count_for_both_directions():
    # whole-number bars make VI+ equal VI- now and then
    for seed in range(100):
        h, l, c = bars(60, seed, decimals=0)
        lines = hexlorin.vortex(h, l, c, 2)
        plus, minus = lines["plus"], lines["minus"]
        ties = [i for i in range(3, 60) if plus[i - 1] == minus[i - 1] and plus[i] != minus[i]]
        if ties:
            signals = run("vortex", {"highs": h, "lows": l, "closes": c}, {"period": 2})
            assert signals == vortex_reference(h, l, c, 2)
            assert all(signals[i] == (1 if plus[i] > minus[i] else -1) for i in ties)
            return
    pytest.fail("no fixture found")


def test_vortex_defaults_on_closes_alone():
    h, l, c = bars(100, 11)
    # on closes alone both vortex movements are |close - previous close|: the lines never part
    assert run("vortex", {"closes": c}) == vortex_reference(c, c, c, 14) == [0] * 100
    assert run("vortex", {"highs": h, "lows": l, "closes": c}, {}) == vortex_reference(h, l, c, 14)


# ---------------------------------------------------------------- SuperTrend and parabolic SAR

@pytest.mark.parametrize("period, multiplier", [(3, 3.0), (2, 0.5), (3, 1.0), (7, 1.5), (5, 0.0), (4, -1.0)])
def test_super_trend_signals(period, multiplier):
    h, l, c = bars(300, 12)
    expected = super_trend_reference(h, l, c, period, multiplier)
    assert run("super_trend", {"highs": h, "lows": l, "closes": c}, {"period": period, "multiplier": multiplier}) == (
        expected)


def test_super_trend_defaults():
    h, l, c = bars(300, 13)
    for config in (None, {}, [3, 3.0]):
        assert run("super_trend", {"highs": h, "lows": l, "closes": c}, config) == super_trend_reference(
            h, l, c, 3, 3.0)
    signals = run("super_trend", {"highs": h, "lows": l, "closes": c}, {"multiplier": 1.0})
    assert nonzero(signals) > 2 and signals == super_trend_reference(h, l, c, 3, 1.0)


def test_super_trend_turn_at_the_first_tested_bar():
    # Search random bars for a turn exactly at bar `period` (measured against bar period-1,
    # which the loop never tests) and for a first direction at bar period-1.
    for seed in range(200):
        h, l, c = bars(12, seed)
        d = hexlorin.super_trend(h, l, c, 3, 0.5)["direction"]
        if d[2] != 0 and d[3] == -d[2]:
            signals = run("super_trend", {"highs": h, "lows": l, "closes": c}, {"multiplier": 0.5})
            assert signals[:4] == [0, 0, 0, int(d[3])]
            return
    pytest.fail("no fixture found")


@pytest.mark.parametrize(
    "step, max_step", [(0.02, 0.02), (0.02, 0.2), (0.05, 0.1), (0.0, 0.0), (-0.01, 0.02), (0.1, 0.01)]
)
def test_parabolic_sar_signals(step, max_step):
    h, l, c = bars(300, 14)
    expected = psar_reference(h, l, c, step, max_step)
    assert run("parabolic_sar", {"highs": h, "lows": l, "closes": c}, {"step": step, "maxStep": max_step}) == expected


def test_parabolic_sar_defaults_keep_the_factor_at_its_step():
    h, l, c = bars(300, 15)
    default = run("parabolic_sar", {"highs": h, "lows": l, "closes": c})
    assert default == psar_reference(h, l, c, 0.02, 0.02) and nonzero(default) > 2
    assert run("parabolic_sar", {"highs": h, "lows": l, "closes": c}, {"maxStep": 0.2}) == psar_reference(
        h, l, c, 0.02, 0.2)


def test_parabolic_sar_rising_series():
    # The stop starts on the first high, above the first close; the first bar that reverses
    # it buys, and the steady rise afterwards keeps every close above the stop.
    c = np.arange(1.0, 21.0)
    signals = run("parabolic_sar", {"highs": c + 0.5, "lows": c - 0.5, "closes": c})
    assert signals == [0, 1] + [0] * 18
    assert run("parabolic_sar", {"highs": c[:2] + 0.5, "lows": c[:2] - 0.5, "closes": c[:2]}) == [0, 1]


def test_parabolic_sar_close_on_the_stop_counts_as_below():
    # Flat bars: the stop sits on the close from bar 0, so nothing ever moves above it.
    c = np.full(10, 3.0)
    assert run("parabolic_sar", {"closes": c}) == [0] * 10
    # Rise then flatten on closes alone, with a factor of 1: the stop jumps onto the extreme and
    # meets the flat close at bar 5, which sells although the close is not below the stop.
    c = np.array([1.0, 2.0, 3.0, 4.0] + [4.0] * 6)
    sar = hexlorin.parabolic_sar(c, c, c, {"step": 1.0, "max": 1.0})["psar_result"]
    assert sar[4] < c[4] and sar[5] == c[5]
    assert run("parabolic_sar", {"closes": c}, {"step": 1.0, "maxStep": 1.0}) == [0, 1, 0, 0, 0, -1, 0, 0, 0, 0]


# ---------------------------------------------------------------- KAMA strategies

@pytest.mark.parametrize("fast, slow", [(5, 20), (2, 3), (3, 10), (2, 60)])
@pytest.mark.parametrize("seed", [16, 17])
def test_dual_kama_crossover_signals(fast, slow, seed):
    _, _, c = bars(400, seed)
    expected = dual_kama_reference(c, fast, slow)
    assert run("dual_kama_crossover", {"closes": c}, {"fastPeriod": fast, "slowPeriod": slow}) == expected
    assert nonzero(expected) > 0


def test_dual_kama_crossover_defaults_and_positional_config():
    _, _, c = bars(300, 18)
    expected = dual_kama_reference(c, 5, 20)
    for config in (None, {}, [5, 20], [None, None], {"fast_period": 5, "slow_period": 20}):
        assert run("dual_kama_crossover", {"closes": c}, config) == expected


@pytest.mark.parametrize(
    "closes",
    [
        [7.0] * 60,                                  # equal lines
        list(np.linspace(1, 60, 60)),                # one side from the start: nothing to cross from
        list(np.linspace(60, 1, 60)),
        list(1e-12 * np.sin(np.arange(60))),         # apart by far less than 1e-9 (magnitudes below 1)
    ],
)
def test_dual_kama_crossover_silent_cases(closes):
    assert run("dual_kama_crossover", {"closes": closes}) == [0] * 60


def test_dual_kama_crossover_v_shape():
    # the fall sets the state to below without a signal; the turn makes the fast line cross
    c = list(np.linspace(100, 50, 40)) + list(np.linspace(51, 120, 40))
    signals = run("dual_kama_crossover", {"closes": c})
    assert signals == dual_kama_reference(c, 5, 20)
    assert signals[:40] == [0] * 40 and signals[40] == 1


@pytest.mark.parametrize("period, run_length", [(10, 3), (2, 1), (5, 2), (3, 4), (20, 1)])
@pytest.mark.parametrize("seed", [19, 20])
def test_kama_slope_signals(period, run_length, seed):
    _, _, c = bars(300, seed)
    expected = kama_slope_reference(c, period, run_length)
    assert run("kama_slope", {"closes": c}, {"period": period, "consecutiveBars": run_length}) == expected
    assert nonzero(expected) > 2


def test_kama_slope_one_signal_per_run():
    # A steady rise: the KAMA starts at bar 10 and rises on every later bar, so the run of
    # rising steps reaches 3 at bar 13 (the earliest possible signal) and signals only there.
    c = np.arange(30.0)
    assert run("kama_slope", {"closes": c}) == [0] * 13 + [1] + [0] * 16
    # flat start (flat KAMA steps), rise, fall: one buy at the third rising step, one sell
    c = [5.0] * 15 + list(range(6, 16)) + list(range(14, 0, -1))
    signals = run("kama_slope", {"closes": c})
    assert signals == kama_slope_reference(c, 10, 3)
    assert [(i, s) for i, s in enumerate(signals) if s] == [(17, 1), (28, -1)]
    # a steady fall with N = 1 sells on the first falling step only
    assert run("kama_slope", {"closes": np.arange(30.0, 0.0, -1)}, {"consecutiveBars": 1}) == [0] * 11 + [-1] + [0] * 18


@pytest.mark.parametrize("period, threshold", [(10, 0.3), (2, 0.0), (5, 1.0), (3, 0.5), (20, 0.1)])
@pytest.mark.parametrize("seed", [21, 22])
def test_kama_trend_signals(period, threshold, seed):
    _, _, c = bars(300, seed)
    expected = kama_trend_reference(c, period, threshold)
    assert run("kama_trend", {"closes": c}, {"period": period, "erThreshold": threshold}) == expected


def test_kama_trend_gate_passes_at_the_threshold():
    _, _, c = bars(300, 23)
    ungated = kama_trend_reference(c, 4, 0.0)
    er = hexlorin.kaufman_efficiency_ratio(c, 4)
    crossings = [j for j in range(300) if ungated[j]]
    assert len(crossings) > 3
    # a threshold equal to the ratio of one crossing bar keeps that bar
    j = crossings[len(crossings) // 2]
    signals = run("kama_trend", {"closes": c}, {"period": 4, "er_threshold": float(er[j])})
    assert signals[j] == ungated[j] and signals == kama_trend_reference(c, 4, float(er[j]))
    assert run("kama_trend", {"closes": c}, {"period": 4, "erThreshold": 0}) == ungated


# ---------------------------------------------------------------- lengths

@pytest.mark.parametrize(
    "id_, config, minimum, all_zero",
    [
        ("adx", None, 42, True),
        ("adx", {"period": 2}, 6, True),
        ("dmi", None, 42, True),
        ("dmi", {"periodAdx": 3, "periodDi": 50}, 9, True),
        ("aroon", None, 14, True),
        ("aroon", {"period": 3}, 3, True),
        ("vortex", None, 14, True),
        ("vortex", {"period": 100}, 100, True),
        ("super_trend", None, 3, True),
        ("super_trend", {"period": 10}, 10, True),
        ("parabolic_sar", None, 2, False),
        ("dual_kama_crossover", None, 21, True),
        ("dual_kama_crossover", {"fastPeriod": 2, "slowPeriod": 3}, 4, True),
        ("kama_slope", None, 14, False),
        ("kama_slope", {"period": 2, "consecutiveBars": 1}, 4, False),
        ("kama_trend", None, 11, True),
        ("kama_trend", {"period": 2}, 3, True),
    ],
)
def test_minimum_length(id_, config, minimum, all_zero):
    names = {"adx": "ADX", "dmi": "DMI", "aroon": "Aroon", "vortex": "Vortex", "super_trend": "SuperTrend",
             "parabolic_sar": "Parabolic SAR", "dual_kama_crossover": "Dual KAMA Crossover",
             "kama_slope": "KAMA Slope", "kama_trend": "KAMA Trend"}
    data = hlc(minimum, 24)
    signals = run(id_, data, config)
    assert len(signals) == minimum
    if all_zero:
        assert signals == [0] * minimum
    short = {k: v[:-1] for k, v in data.items()}
    assert error(id_, short, config) == f"Insufficient data: Insufficient data for {names[id_]} strategy"


def test_adx_checks_lengths_itself():
    d = hlc(60, 25)
    text = "Validation error: Highs, lows, and closes arrays must have the same length"
    for key in ("highs", "lows"):
        assert error("adx", {**d, key: d[key][:-1]}) == text
    assert error("adx", {"closes": d["closes"], "lows": d["lows"][:-1]}) == text
    # the length check comes before the minimum-length check
    assert error("adx", {"closes": d["closes"][:5], "lows": d["lows"][:4]}) == text


LENGTH = "Arrays must have equal length: Array at index {} has length {}, expected {}"


@pytest.mark.parametrize("id_", ["dmi", "vortex", "super_trend", "parabolic_sar"])
def test_unequal_lengths_reported_by_the_indicator(id_):
    d = hlc(60, 26)
    assert error(id_, {**d, "lows": d["lows"][:-1]}) == LENGTH.format(1, 59, 60)
    assert error(id_, {"closes": d["closes"], "lows": d["lows"][:-1]}) == LENGTH.format(1, 59, 60)
    if id_ == "vortex":  # counted on the closes
        assert error(id_, {**d, "highs": np.append(d["highs"], 1.0), "lows": np.append(d["lows"], 1.0)}) == (
            LENGTH.format(2, 60, 61))
    else:  # counted on the highs
        assert error(id_, {**d, "closes": d["closes"][:-1]}) == LENGTH.format(2, 59, 60)


def test_aroon_unequal_highs_and_lows():
    d = hlc(120, 27)
    assert error("aroon", {**d, "lows": d["lows"][:-1]}) == LENGTH.format(1, 119, 120)
    # short highs fail the minimum-length test first
    assert error("aroon", {**d, "highs": d["highs"][:10]}) == "Insufficient data: Insufficient data for Aroon strategy"


def test_dmi_short_highs_fail_before_the_indicator_compares_lengths():
    d = hlc(60, 28)
    assert error("dmi", {**d, "highs": d["highs"][:41]}) == "Insufficient data: Insufficient data for DMI strategy"


def test_vortex_empty_highs():
    d = hlc(30, 29)
    assert error("vortex", {**d, "highs": []}) == "Arrays cannot be empty"
    assert error("vortex", {**d, "lows": []}) == "Arrays cannot be empty"


# ---------------------------------------------------------------- configuration

RANGE_ERRORS = [
    ("adx", {"period": 1}, "ADX period must be between 2 and 100"),
    ("adx", {"period": 101}, "ADX period must be between 2 and 100"),
    ("adx", [0, None], "ADX period must be between 2 and 100"),
    ("dmi", {"periodDi": 1}, "DMI DI period must be between 2 and 100"),
    ("dmi", {"periodDi": 101}, "DMI DI period must be between 2 and 100"),
    ("dmi", {"periodAdx": 1}, "DMI ADX period must be between 2 and 100"),
    ("dmi", {"periodAdx": 101}, "DMI ADX period must be between 2 and 100"),
    ("dmi", {"periodDi": 0, "periodAdx": 0}, "DMI DI period must be between 2 and 100"),
    ("aroon", {"period": 1}, "Aroon period must be between 2 and 100"),
    ("aroon", {"period": 101}, "Aroon period must be between 2 and 100"),
    ("vortex", {"period": 1}, "Vortex period must be between 2 and 100"),
    ("vortex", {"period": 4294967295}, "Vortex period must be between 2 and 100"),
    ("super_trend", {"period": 1}, "SuperTrend period must be between 2 and 100"),
    ("super_trend", {"period": 101}, "SuperTrend period must be between 2 and 100"),
    ("dual_kama_crossover", {"fastPeriod": 1}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"slowPeriod": 201}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"fastPeriod": 1, "slowPeriod": 1}, "KAMA periods must be between 2 and 200"),
    ("dual_kama_crossover", {"fastPeriod": 5, "slowPeriod": 5}, "fast_period must be less than slow_period"),
    ("dual_kama_crossover", {"fastPeriod": 25}, "fast_period must be less than slow_period"),
    ("kama_slope", {"period": 1}, "KAMA period must be between 2 and 200"),
    ("kama_slope", {"period": 201, "consecutiveBars": 0}, "KAMA period must be between 2 and 200"),
    ("kama_slope", {"consecutiveBars": 0}, "consecutive_bars must be between 1 and 50"),
    ("kama_slope", {"consecutive_bars": 51}, "consecutive_bars must be between 1 and 50"),
    ("kama_trend", {"period": 1}, "KAMA period must be between 2 and 200"),
    ("kama_trend", {"period": 201}, "KAMA period must be between 2 and 200"),
    ("kama_trend", {"erThreshold": -0.1}, "ER threshold must be between 0 and 1"),
    ("kama_trend", {"er_threshold": 1.5}, "ER threshold must be between 0 and 1"),
]


@pytest.mark.parametrize("id_, config, message", RANGE_ERRORS)
def test_range_checks(id_, config, message):
    assert error(id_, hlc(300, 30), config) == "Validation error: " + message
    # a range error wins over a short input
    assert error(id_, {"closes": [1.0]}, config) == "Validation error: " + message


@pytest.mark.parametrize(
    "id_, config, n",
    [
        ("adx", {"period": 2}, 6), ("adx", {"period": 100}, 300),
        ("dmi", {"periodDi": 2, "periodAdx": 100}, 300), ("dmi", {"periodDi": 100, "periodAdx": 2}, 6),
        ("aroon", {"period": 2}, 2), ("aroon", {"period": 100, "overbought": 10.0, "oversold": 90.0}, 100),
        ("vortex", {"period": 2}, 2), ("super_trend", {"period": 100, "multiplier": -3.0}, 100),
        ("parabolic_sar", {"step": -1.0, "maxStep": -5.0}, 2), ("parabolic_sar", {"step": 0, "maxStep": 1e300}, 5),
        ("dual_kama_crossover", {"fastPeriod": 2, "slowPeriod": 200}, 201),
        ("dual_kama_crossover", {"fastPeriod": 199, "slowPeriod": 200}, 201),
        ("kama_slope", {"period": 200, "consecutiveBars": 50}, 251), ("kama_slope", {"consecutiveBars": 1}, 12),
        ("kama_trend", {"period": 200, "erThreshold": 1}, 201), ("kama_trend", {"erThreshold": 0.0}, 11),
    ],
)
def test_range_limits_are_accepted(id_, config, n):
    assert len(run(id_, hlc(n, 31), config)) == n


def test_no_configuration_runs_no_range_check_and_equals_an_empty_one():
    d = hlc(300, 32)
    for id_ in IDS:
        assert run(id_, d) == run(id_, d, {}) == run(id_, d, [None] * len(hexlorin.get_strategy_defaults()[id_]["params"]))


RECORDS = {
    "adx": ("ADXConfig", ["period", "trendThreshold"]),
    "dmi": ("DmiConfig", ["periodDi", "periodAdx", "adxThreshold"]),
    "aroon": ("AroonConfig", ["period", "overbought", "oversold"]),
    "vortex": ("VortexConfig", ["period"]),
    "super_trend": ("SuperTrendConfig", ["period", "multiplier"]),
    "parabolic_sar": ("ParabolicSarConfig", ["step", "maxStep"]),
    "dual_kama_crossover": ("DualKamaCrossoverConfig", ["fastPeriod", "slowPeriod"]),
    "kama_slope": ("KamaSlopeConfig", ["period", "consecutiveBars"]),
    "kama_trend": ("KamaTrendConfig", ["period", "erThreshold"]),
}


def expected_keys(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 1:
        return quoted[0]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", IDS)
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    k = len(keys)
    elements = f"{k} element" + ("s" if k > 1 else "")
    d = hlc(300, 33)
    cases = [
        ({"zzz": 1}, f"unknown field `zzz`, expected {expected_keys(keys)}"),
        ({"aaa": 1, keys[0]: "x"}, f"unknown field `aaa`, expected {expected_keys(keys)}"),
        ([], f"invalid length 0, expected struct {record} with {elements}"),
        ([None] * (k + 1), f"invalid length {k + 1}, expected fewer elements in array"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        (math.nan, f"invalid type: null, expected struct {record}"),
        ("x", f'invalid type: string "x", expected struct {record}'),
    ]
    if k > 1:
        cases.append(([None] * (k - 1), f"invalid length {k - 1}, expected struct {record} with {elements}"))
    for config, message in cases:
        assert error(id_, d, config) == prefix + message
    # a configuration error wins over a range error and a short input
    assert error(id_, {"closes": [1.0]}, {keys[0]: 0, "zzz": 1}).startswith(prefix)


@pytest.mark.parametrize(
    "id_, config, message",
    [
        ("adx", {"period": 14.0}, "invalid type: floating point `14.0`, expected u32"),
        ("adx", {"period": -1}, "invalid value: integer `-1`, expected u32"),
        ("dmi", {"periodAdx": 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        ("aroon", {"overbought": True}, "invalid type: boolean `true`, expected f64"),
        ("vortex", {"period": "14"}, 'invalid type: string "14", expected u32'),
        ("super_trend", {"multiplier": [1]}, "invalid type: sequence, expected f64"),
        ("parabolic_sar", {"max": 0.2}, "unknown field `max`, expected `step` or `maxStep`"),
        ("dual_kama_crossover", {"FastPeriod": 5}, "unknown field `FastPeriod`, expected `fastPeriod` or `slowPeriod`"),
        ("kama_slope", [10, 2.5], "invalid type: floating point `2.5`, expected u32"),
        ("kama_trend", {"erThreshold": {}}, "invalid type: map, expected f64"),
    ],
)
def test_field_kinds(id_, config, message):
    assert error(id_, hlc(300, 34), config) == f"Config error: Invalid config for {RECORDS[id_][0]}: " + message


# ---------------------------------------------------------------- registry and defaults

DEFAULTS = {
    "adx": ([("period", 5.0, 30.0, 1.0), ("trendThreshold", 15.0, 35.0, 1.0)],
            {"period": 14, "trendThreshold": 25.0}),
    "dmi": ([("periodDi", 5.0, 30.0, 1.0), ("periodAdx", 5.0, 30.0, 1.0), ("adxThreshold", 15.0, 35.0, 1.0)],
            {"adxThreshold": 25.0, "periodAdx": 14, "periodDi": 14}),
    "aroon": ([("period", 5.0, 30.0, 1.0), ("overbought", 60.0, 90.0, 5.0), ("oversold", 10.0, 40.0, 5.0)],
              {"overbought": 70.0, "oversold": 30.0, "period": 14}),
    "vortex": ([("period", 5.0, 50.0, 1.0)], {"period": 14}),
    "super_trend": ([("period", 2.0, 20.0, 1.0), ("multiplier", 1.0, 5.0, 0.5)], {"multiplier": 3.0, "period": 3}),
    "parabolic_sar": ([("step", 0.01, 0.05, 0.005), ("maxStep", 0.01, 0.1, 0.01)], {"maxStep": 0.02, "step": 0.02}),
    "dual_kama_crossover": ([("fast_period", 2.0, 15.0, 1.0), ("slow_period", 10.0, 60.0, 5.0)],
                            {"fastPeriod": 5, "slowPeriod": 20}),
    "kama_slope": ([("period", 5.0, 30.0, 1.0), ("consecutive_bars", 2.0, 8.0, 1.0)],
                   {"consecutiveBars": 3, "period": 10}),
    "kama_trend": ([("period", 2.0, 50.0, 1.0), ("er_threshold", 0.0, 0.8, 0.05)],
                   {"erThreshold": 0.3, "period": 10}),
}


def typed(value):
    """Values with their JSON kinds: 14 and 14.0 differ."""
    if isinstance(value, dict):
        return [(k, typed(v)) for k, v in value.items()]
    if isinstance(value, list):
        return [typed(v) for v in value]
    return (type(value).__name__, value)


@pytest.mark.parametrize("id_", IDS)
def test_defaults_records(id_):
    bounds, params = DEFAULTS[id_]
    record = hexlorin.get_strategy_defaults()[id_]
    expected = {
        "optimization_bounds": [{"max": hi, "min": lo, "param_name": name, "step": step} for name, lo, hi, step in bounds],
        "params": params,
    }
    assert typed(record) == typed(expected)
    assert list(record) == ["optimization_bounds", "params"]
    assert list(record["params"]) == sorted(params)


DESCRIPTORS = {
    "adx": ("ADX Trend", ["1h", "4h", "1d"],
            "Generates buy signals when ADX crosses above trend threshold in bullish trends (+DI > -DI), sell signals "
            "in bearish trends (-DI > +DI) or ranging markets"),
    "dmi": ("DMI Trend", ["1h", "4h", "1d"],
            "Uses ADX and Directional Indicators for trend signals when ADX crosses over threshold with directional "
            "bias"),
    "aroon": ("Aroon Trend", ["1h", "4h", "1d"],
              "Generates buy signals when Aroon Up crosses over overbought level and sell signals when Aroon Down "
              "crosses under oversold level"),
    "vortex": ("Vortex Trend", ["15m", "1h", "4h"],
               "Generates buy signals when VI+ crosses above VI- and sell signals when VI+ crosses below VI-"),
    "super_trend": ("Super Trend Trend", ["15m", "1h", "4h"],
                    "Generates buy signals when trend changes to up and sell signals when trend changes to down"),
    "parabolic_sar": ("Parabolic SAR Trend", ["15m", "1h", "4h"],
                      "Generates buy signals when price is above SAR and sell signals when price is below SAR"),
    "dual_kama_crossover": ("Dual KAMA Crossover", ["15m", "1h", "4h"],
                            "Generates buy signals when the fast Kaufman adaptive moving average crosses above the "
                            "slow one and sell signals on the opposite cross, with both smoothing constants adapting "
                            "to trend efficiency"),
    "kama_slope": ("KAMA Slope State Machine", ["15m", "1h", "4h"],
                   "Generates buy signals once the Kaufman adaptive moving average has risen for N consecutive bars "
                   "and sell signals after N consecutive falling bars, using slope persistence as a noise filter"),
    "kama_trend": ("KAMA Trend", ["15m", "1h", "4h"],
                   "Generates buy signals when price crosses above the Kaufman adaptive moving average and sell "
                   "signals on crosses below it, gated by the Kaufman efficiency ratio so signals only fire in "
                   "trending regimes"),
}


@pytest.mark.parametrize("id_", IDS)
def test_registry_entries(id_):
    name, timeframes, description = DESCRIPTORS[id_]
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "category": "trend", "default_timeframes": timeframes, "description": description, "id": id_, "name": name}
