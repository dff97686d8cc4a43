"""The OBV + RSI strategy, compared with a rule loop written here over the OBV recomputed from its
definition and the module's own RSI.

Defaults, registry rows and configuration messages of this group are in
test_macd_and_volume_flow.py."""
import math

import numpy as np
import pytest

from composite_strategies import bars, fails, obv, rsi, run


def obv_rsi_reference(data, cfg):
    p = {"period": 14, "oversold": 30.0, "overbought": 70.0, **cfg}
    c = data["closes"].tolist()
    o = obv(c, data["volumes"].tolist() if "volumes" in data else c)
    r = rsi(c, p["period"])
    out = [0] * len(c)
    for i in range(1, len(c)):
        if r[i] <= p["oversold"] and o[i] > o[i - 1]:
            out[i] = 1
        elif r[i] >= p["overbought"] and o[i] < o[i - 1]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"period": 5}, {"oversold": 45.0, "overbought": 55.0, "period": 9}, {"period": 1}])
@pytest.mark.parametrize("with_volumes", [True, False])
def test_obv_rsi_signals(cfg, with_volumes):
    data = bars(300, 7)
    if not with_volumes:
        del data["volumes"]
    want = obv_rsi_reference(data, cfg)
    assert run("obv_rsi_volume_confirmation", data, cfg) == want
    if cfg.get("period", 14) > 1:
        assert any(want)
    else:
        assert not any(want)  # an RSI of period 1 has no value


def test_obv_rsi_levels_are_inclusive():
    data = bars(300, 8)
    c = data["closes"].tolist()
    r = rsi(c, 14)
    o = obv(c, data["volumes"].tolist())
    up = next(i for i in range(15, 300) if o[i] > o[i - 1] and not math.isnan(r[i]))
    down = next(i for i in range(15, 300) if o[i] < o[i - 1] and not math.isnan(r[i]))
    assert run("obv_rsi_volume_confirmation", data, {"oversold": r[up], "overbought": 1000.0})[up] == 1
    assert run("obv_rsi_volume_confirmation", data, {"overbought": r[down], "oversold": -1000.0})[down] == -1


def test_obv_rsi_failures():
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(14.0)}, None,
          "Insufficient data: OBV + RSI requires at least 15 data points, got 14")
    assert len(run("obv_rsi_volume_confirmation", {"closes": np.arange(15.0)})) == 15
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(20.0), "volumes": np.arange(19.0)}, None,
          "Validation error: Closes and volumes arrays must have the same length")
    fails("obv_rsi_volume_confirmation", {"closes": np.arange(20.0)}, {"period": 4294967295},
          "Insufficient data: OBV + RSI requires at least 4294967296 data points, got 20")
    assert run("obv_rsi_volume_confirmation", {"closes": [1.0]}, {"period": 0}) == [0]
    # highs of any length are ignored
    assert len(run("obv_rsi_volume_confirmation", {"closes": np.arange(20.0), "highs": [1.0]})) == 20
