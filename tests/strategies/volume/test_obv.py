"""The OBV divergence strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import struct

import pytest

from volume_strategies import CLOSES_AND_VOLUMES, bars, error_text, obv_plain, run


def total_order(x):
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return bits ^ ((bits >> 63) & 0x7FFFFFFFFFFFFFFF)


def obv_divergence(closes, volumes, p=20):
    line = obv_plain(list(closes), list(volumes))
    out = []
    for i in range(len(closes)):
        if i < 2 * p:
            out.append(0)
            continue
        recent, previous = range(i - p + 1, i + 1), range(i - 2 * p + 1, i - p + 1)

        def low(s, r):
            return min((s[k] for k in r), key=total_order)

        def high(s, r):
            return max((s[k] for k in r), key=total_order)

        if low(closes, recent) < low(closes, previous) and low(line, recent) > low(line, previous):
            out.append(1)
        elif high(closes, recent) > high(closes, previous) and high(line, recent) < high(line, previous):
            out.append(-1)
        else:
            out.append(0)
    return out


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"lookbackPeriod": 10}), (3, [50]), (4, [15])])
def test_obv_follows_its_rule(seed, config):
    d = bars(500, seed)
    p = (config or {}).get("lookbackPeriod", 20) if not isinstance(config, list) else config[0]
    out = run("obv", d, config).tolist()
    assert out == obv_divergence(list(d["closes"]), list(d["volumes"]), p)
    assert {1, -1} <= set(out)


def test_obv_without_volumes_weighs_by_the_closes():
    closes = list(bars(200, 6)["closes"])
    assert run("obv", {"closes": closes}).tolist() == obv_divergence(closes, closes)


def divergence_bars(recent_low):
    """21 bars, lookback 10: the previous window swings between 10 and 20 on large volume, the
    recent one reaches `recent_low` and 21 on small volume, so its OBV range lies inside."""
    closes = [5.0] + [10.0, 20.0] * 5 + [recent_low, 21.0] + [15.0, 16.0] * 4
    volumes = [1.0] + [100.0] * 10 + [50.0] + [1.0] * 9
    return {"closes": closes, "volumes": volumes}


def test_obv_divergence_cases():
    # A lower low with a higher OBV low and a higher high with a lower OBV high: the buy wins.
    d = divergence_bars(9.0)
    assert run("obv", d, {"lookbackPeriod": 10}).tolist() == [0] * 20 + [1]
    # The same low as before is no lower low: only the bearish divergence is left.
    d = divergence_bars(10.0)
    assert run("obv", d, {"lookbackPeriod": 10}).tolist() == [0] * 20 + [-1]
    assert obv_divergence(d["closes"], d["volumes"], 10)[20] == -1


def test_obv_checks():
    assert error_text("obv", bars(40, 1)) == "Insufficient data: Insufficient data for OBV strategy"
    out = run("obv", bars(41, 1)).tolist()
    assert out[:40] == [0] * 40
    for lookback in (9, 51):
        assert error_text("obv", bars(200, 1), {"lookbackPeriod": lookback}) == \
            "Validation error: Lookback period must be between 10 and 50"
    assert error_text("obv", bars(20, 1), {"lookbackPeriod": 10}) == "Insufficient data: Insufficient data for OBV strategy"
    assert len(run("obv", bars(21, 1), {"lookbackPeriod": 10})) == 21
    d = bars(10, 1)
    assert error_text("obv", d | {"volumes": d["volumes"][:-1]}, {"lookbackPeriod": 9}) == CLOSES_AND_VOLUMES
    assert error_text("obv", d, {"period": 10}) == \
        "Config error: Invalid config for OBVConfig: unknown field `period`, expected `lookbackPeriod`"
