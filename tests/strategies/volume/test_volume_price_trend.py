"""The volume-price trend strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import numpy as np
import pytest

import reference
from volume_strategies import CLOSES_AND_VOLUMES, above_level, bars, below_level, error_text, run


def vpt_signals(closes, volumes, needed=1, t=0.1):
    c = np.asarray(closes, dtype=float)
    v = np.asarray(volumes, dtype=float)
    vpt = [0.0]
    with np.errstate(all="ignore"):
        for j in range(1, len(c)):
            vpt.append(float(np.float64(vpt[-1]) + (c[j] - c[j - 1]) / c[j - 1] * v[j]))
    out = []
    for i in range(len(c)):
        if i < 50:
            out.append(0)
            continue
        up, down = above_level(vpt, t, i), below_level(vpt, -t, i)
        met = up + down + (v[i] > reference.add_in_order(v[i - 49:i]) / 49.0)
        out.append(0 if met < needed else 1 if up else -1 if down else 0)
    return out


def vpt_bars(n, seed):
    """Closes wandering around a level, so VPT swings both ways across small thresholds."""
    d = bars(n, seed)
    d["closes"] = 100 + np.round(np.sin(np.arange(n) / 5) * 3, 1)
    d["volumes"] = d["volumes"] / 10.0
    return d


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"minCriteriaMet": 2}), (3, {"vptThreshold": 0.0}),
                                          (4, [2, 0.5]), (6, {"vptThreshold": 1.0})])
def test_volume_price_trend_follows_its_rule(seed, config):
    d = vpt_bars(600, seed)
    conf = dict(zip(["minCriteriaMet", "vptThreshold"], config)) if isinstance(config, list) else (config or {})
    out = run("volume_price_trend", d, config).tolist()
    assert out == vpt_signals(d["closes"], d["volumes"], conf.get("minCriteriaMet", 1), conf.get("vptThreshold", 0.1))
    assert {1, -1} <= set(out)


def test_volume_price_trend_volume_criterion_is_strict():
    d = vpt_bars(300, 8)
    d["volumes"] = np.full(300, 10.0)  # every bar equals the mean of the 49 before it
    assert any(run("volume_price_trend", d).tolist())
    assert run("volume_price_trend", d, {"minCriteriaMet": 2}).tolist() == [0] * 300


def test_volume_price_trend_checks():
    assert error_text("volume_price_trend", bars(49, 1)) == \
        "Insufficient data: Insufficient data for VPT strategy (need at least 50 bars)"
    assert run("volume_price_trend", bars(50, 1)).tolist() == [0] * 50
    for m in (0, 3):
        assert error_text("volume_price_trend", bars(60, 1), {"minCriteriaMet": m}) == \
            "Validation error: minCriteriaMet must be between 1 and 2"
    for t in (-0.01, 1.5):
        assert error_text("volume_price_trend", bars(60, 1), {"vptThreshold": t}) == \
            "Validation error: VPT threshold must be between 0 and 1"
    d = bars(10, 1)
    assert error_text("volume_price_trend", d | {"volumes": d["volumes"][:-1]}, {"minCriteriaMet": 0}) == \
        CLOSES_AND_VOLUMES
    closes = list(vpt_bars(120, 2)["closes"])
    assert run("volume_price_trend", {"closes": closes}).tolist() == vpt_signals(closes, closes)


def test_volume_price_trend_after_a_zero_close():
    # The bar after a close of 0 adds an infinite term: a jump to +infinity crosses the level
    # once, and nothing after it crosses again.
    closes = [1.0] * 55 + [0.0] + [2.0, 1.0, 3.0, 1.0]
    out = run("volume_price_trend", {"closes": closes, "volumes": [1.0] * 60}).tolist()
    assert out == vpt_signals(closes, [1.0] * 60)
    assert out[55:] == [-1, 1, 0, 0, 0]
