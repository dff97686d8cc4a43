"""The force index strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

import hexlorin
from volume_strategies import above_level, bars, below_level, error_text, run, signals


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"period": 5, "oversold": 0.0, "overbought": 0.0}),
                                          (3, {"oversold": 0.5, "overbought": 0.8}), (4, [20, -1, 1])])
def test_force_index_follows_its_rule(seed, config):
    d = bars(300, seed)
    # Small price steps and volumes keep the index near the thresholds.
    d["volumes"] = d["volumes"] / 2000.0
    conf = dict(zip(["period", "oversold", "overbought"], config)) if isinstance(config, list) else (config or {})
    p, lo, hi = conf.get("period", 13), conf.get("oversold", -0.1), conf.get("overbought", 0.1)
    fi = list(hexlorin.force_index(d["closes"], d["volumes"], {"period": p}))
    out = run("force_index", d, config).tolist()
    assert out == signals(300, p, lambda i: above_level(fi, lo, i), lambda i: below_level(fi, hi, i))
    assert any(out)


@pytest.mark.parametrize("config, message", [
    ({"oversold": -1.5}, "Oversold threshold must be between -1 and 1"),
    ({"oversold": -1.5, "overbought": 2}, "Oversold threshold must be between -1 and 1"),
    ({"overbought": -2}, "Overbought threshold must be between -1 and 1"),
    ({"period": 4, "oversold": 5}, "Period must be between 5 and 50"),
])
def test_force_index_threshold_checks(config, message):
    assert error_text("force_index", bars(60, 1), config) == "Validation error: " + message


def test_force_index_cases():
    # 14 bars run, 13 are too few; the bounds -1 and 1 are accepted; the volume length is checked first.
    assert len(run("force_index", bars(14, 1))) == 14
    assert error_text("force_index", bars(13, 1)) == "Insufficient data: Insufficient data for Force Index strategy"
    assert len(run("force_index", bars(30, 1), {"oversold": -1, "overbought": 1})) == 30
    d = bars(30, 1)
    assert error_text("force_index", d | {"volumes": d["volumes"][:-1]}, {"period": 99}) == \
        "Validation error: Closes and volumes must have equal length"
    # Only the volumes are compared with the closes.
    assert len(run("force_index", d | {"highs": [1.0]})) == 30
    # A key written with an underscore is read in camelCase and named so.
    assert error_text("force_index", d, {"over_sold": 1}) == "Config error: Invalid config for ForceIndexConfig: " \
        "unknown field `overSold`, expected one of `period`, `oversold`, `overbought`"
