"""The Chaikin money flow strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

import hexlorin
from volume_strategies import bars, run, zero_cross_signals


def cmf_of(d, p):
    return list(hexlorin.chaikin_money_flow(d["highs"], d["lows"], d["closes"], d["volumes"], p))


@pytest.mark.parametrize("seed, period", [(1, 20), (2, 5), (3, 9)])
def test_chaikin_money_flow_follows_its_rule(seed, period):
    d = bars(400, seed)
    d["volumes"][200:215] = 0.0  # windows without volume
    out = run("chaikin_money_flow", d, {"period": period}).tolist()
    assert out == zero_cross_signals(cmf_of(d, period), 400, period)
    assert {1, -1} <= set(out)


def test_chaikin_money_flow_cases():
    # Closes only: a flat bar has no money flow, so the indicator is 0 and nothing signals.
    assert run("chaikin_money_flow", bars(60, 1) | {"highs": None, "lows": None}).tolist() == [0] * 60
    assert run("chaikin_money_flow", {"closes": bars(60, 1)["closes"]}).tolist() == [0] * 60
    # A real 0 (flat bars that traded) followed by a positive flow buys; 0 then 0 does not.
    flat = {"highs": [10.0] * 7, "lows": [10.0] * 6 + [9.0], "closes": [10.0] * 7, "volumes": [1.0] * 7}
    assert run("chaikin_money_flow", flat, {"period": 5}).tolist() == [0] * 6 + [1]
    flat["lows"][6] = 10.0
    assert run("chaikin_money_flow", flat, {"period": 5}).tolist() == [0] * 7


def test_chaikin_money_flow_reads_the_zero_of_a_window_without_volume():
    # Bars 0..5 trade nothing: the indicator's money flow there is 0.0, and it is read as such,
    # so the first bar with volume closing at its high crosses above zero.
    d = {"highs": [11.0] * 8, "lows": [9.0] * 8, "closes": [10.0] * 6 + [11.0, 9.0],
         "volumes": [0.0] * 6 + [1.0, 0.0]}
    cmf = cmf_of(d, 5)
    assert cmf[5] == 0.0 and cmf[6] > 0.0
    assert run("chaikin_money_flow", d, {"period": 5}).tolist() == [0] * 6 + [1, 0]
