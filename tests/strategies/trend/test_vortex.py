"""The vortex strategy, compared with a plain loop written here from its rule over the module's own
vortex lines (tested in their own file).

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_directional.py."""
import pytest

import hexlorin
from directional_strategies import bars, error, hlc, nonzero, run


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


def test_vortex_empty_highs():
    d = hlc(30, 29)
    assert error("vortex", {**d, "highs": []}) == "Arrays cannot be empty"
    assert error("vortex", {**d, "lows": []}) == "Arrays cannot be empty"
