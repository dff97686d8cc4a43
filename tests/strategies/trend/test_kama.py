"""The KAMA strategies (dual_kama_crossover, kama_slope, kama_trend), compared with plain loops
written here from their rules over the module's own KAMA line and efficiency ratio (tested in their
own files).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import math

import numpy as np
import pytest

import hexlorin
from directional_strategies import bars, nonzero, run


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
