"""The parabolic SAR strategy, compared with a plain loop written here from its rule over the
module's own SAR line (tested in its own file).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import numpy as np
import pytest

import hexlorin
from directional_strategies import bars, nonzero, run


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
