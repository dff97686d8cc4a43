"""The money flow index strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

import hexlorin
from volume_strategies import NAN, above_level, bars, below_level, error_text, run, signals


def masked_mfi(d, p):
    """The indicator, NaN where every money flow of the window is zero (nothing traded)."""
    h, l, c, v = d["highs"], d["lows"], d["closes"], d["volumes"]
    mfi = list(hexlorin.mfi(h, l, c, v, {"period": p}))
    flows = [((h[i] + l[i]) + c[i]) / 3.0 * v[i] for i in range(len(c))]
    for i in range(len(c)):
        if all(f == 0.0 for f in flows[max(0, i - p + 1):i + 1]):
            mfi[i] = NAN
    return mfi


def mfi_signals(d, p=14, lo=20.0, hi=80.0):
    m = masked_mfi(d, p)
    return signals(len(m), p, lambda i: below_level(m, lo, i), lambda i: above_level(m, hi, i))


@pytest.mark.parametrize("seed, config", [(5, None), (2, {"period": 5}), (7, {"oversold": 90, "overbought": 10}),
                                          (4, [7, 40.0, 60.0])])
def test_money_flow_index_follows_its_rule(seed, config):
    d = bars(400, seed)
    d["volumes"][250:262] = 0.0
    conf = dict(zip(["period", "oversold", "overbought"], config)) if isinstance(config, list) else (config or {})
    out = run("money_flow_index", d, config).tolist()
    assert out == mfi_signals(d, conf.get("period", 14), conf.get("oversold", 20.0), conf.get("overbought", 80.0))
    assert {1, -1} <= set(out)


def test_money_flow_index_reads_no_index_from_a_window_without_volume():
    # Closes 10..20, volumes 1 x6 then 0 x5: bar 10's window traded nothing; its 0.0 is no fall
    # through the oversold level.
    d = {"closes": [float(x) for x in range(10, 21)], "volumes": [1.0] * 6 + [0.0] * 5}
    assert hexlorin.mfi(d["closes"], d["closes"], d["closes"], d["volumes"], {"period": 5})[10] == 0.0
    assert run("money_flow_index", d, {"period": 5}).tolist() == [0] * 11


def test_money_flow_index_cases():
    # From 25 to 15 buys (a fall through 20); from 75 to 85 sells. A falling close after a rising
    # stretch gives the negative flow that lowers the index.
    closes = [10.0, 11, 12, 13, 14, 15, 14]
    # Positive flows only: 100; then the 14 adds negative flow: 100 - 100 / (1 + P/N).
    d = {"closes": closes, "volumes": [1.0] * 6 + [1000.0]}
    m = hexlorin.mfi(closes, closes, closes, d["volumes"], {"period": 5})
    assert m[5] == 100.0 and m[6] < 20.0
    assert run("money_flow_index", d, {"period": 5}).tolist() == [0] * 6 + [1]
    assert run("money_flow_index", d, {"period": 5, "oversold": 0.0}).tolist() == [0] * 7
    assert error_text("money_flow_index", d, {"oversold": -1}) == \
        "Validation error: MFI thresholds must be between 0 and 100"
    assert error_text("money_flow_index", d, {"overbought": 101}) == \
        "Validation error: MFI thresholds must be between 0 and 100"
    assert error_text("money_flow_index", d, {"period": 4, "overbought": 101}) == \
        "Validation error: Period must be between 5 and 50"
