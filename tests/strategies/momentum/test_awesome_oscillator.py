"""The awesome oscillator strategy crossing zero.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import pytest

import hexlorin
from momentum_strategies import hlc, leaving, run


@pytest.mark.parametrize("fast, slow", [(5, 34), (2, 5), (3, 10)])
@pytest.mark.parametrize("seed", [1, 2])
def test_awesome_oscillator_crosses_zero(fast, slow, seed):
    d = hlc(300, seed)
    config = {"fastPeriod": fast, "slowPeriod": slow}
    expected = leaving(hexlorin.awesome_oscillator(d["highs"], d["lows"], config), 0.0, 0.0)
    assert any(expected) and run("awesome_oscillator", d, config) == expected
    # without highs and lows the median price is the close
    c = d["closes"]
    expected = leaving(hexlorin.awesome_oscillator(c, c, config), 0.0, 0.0)
    assert run("awesome_oscillator", {"closes": c}, config) == expected


def test_awesome_oscillator_zero_is_both_levels():
    # fast 2, slow 5: from exactly 0 up is a buy, from exactly 0 down a sell, staying at 0 nothing
    c = [0.0] * 6 + [5.0] * 6 + [0.0] * 2
    ao = hexlorin.awesome_oscillator(c, c, {"fastPeriod": 2, "slowPeriod": 5})
    assert ao[5] == 0.0 and ao[6] > 0 and ao[11] == 0.0 and ao[12] < 0
    signals = run("awesome_oscillator", {"closes": c}, {"fastPeriod": 2, "slowPeriod": 5})
    assert signals == [0] * 6 + [1] + [0] * 5 + [-1, 0]
