"""The MFI + OBV strategy, compared with a rule loop written here over the module's own money flow
index and the OBV recomputed from its definition.

Defaults, registry rows and configuration messages of this group are in
test_macd_and_volume_flow.py."""
import numpy as np
import pytest

import hexlorin
from composite_strategies import bars, fails, obv, run


def mfi_obv_reference(data, cfg):
    p = {"mfiPeriod": 14, "oversold": 20.0, "overbought": 80.0, **cfg}
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    m = hexlorin.mfi(h, l, c, v, {"period": p["mfiPeriod"]}).tolist()
    o = obv(c.tolist(), v.tolist())
    out = [0] * len(c)
    for i in range(1, len(c)):
        if o[i] > o[i - 1] and m[i - 1] <= p["oversold"] < m[i]:
            out[i] = 1
        elif o[i] < o[i - 1] and m[i - 1] >= p["overbought"] > m[i]:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"mfiPeriod": 5, "oversold": 40.0, "overbought": 60.0},
                                 {"mfiPeriod": 3, "oversold": 50.0, "overbought": 50.0}])
@pytest.mark.parametrize("drop", [(), ("lows",), ("highs", "volumes")])
def test_mfi_obv_signals(cfg, drop):
    data = bars(300, 9)
    for k in drop:
        del data[k]
    want = mfi_obv_reference(data, cfg)
    assert run("mfi_obv_volume_flow", data, cfg) == want
    if cfg:
        assert any(want)


def test_mfi_obv_level_edges():
    # The MFI has a value from bar 1: a crossing from exactly the level counts, landing on it does not.
    data = bars(200, 10)
    c = data["closes"]
    m = hexlorin.mfi(data["highs"], data["lows"], c, data["volumes"], {"period": 5}).tolist()
    o = obv(c.tolist(), data["volumes"].tolist())
    i = next(i for i in range(1, 200) if o[i] > o[i - 1] and m[i] > m[i - 1])
    assert run("mfi_obv_volume_flow", data, {"mfiPeriod": 5, "oversold": m[i - 1]})[i] == 1
    assert run("mfi_obv_volume_flow", data, {"mfiPeriod": 5, "oversold": m[i]})[i] == 0
    silent = {**data, "volumes": np.zeros(200)}
    assert not any(run("mfi_obv_volume_flow", silent, {"oversold": 50.0, "overbought": 50.0}))


def test_mfi_obv_failures():
    fails("mfi_obv_volume_flow", {"closes": np.arange(14.0)}, None,
          "Insufficient data: MFI + OBV requires at least 15 data points, got 14")
    for key in ("highs", "lows", "volumes"):
        fails("mfi_obv_volume_flow", {"closes": np.arange(20.0), key: np.arange(21.0)}, None,
              "Validation error: Highs, lows, closes, and volumes arrays must have the same length")
    fails("mfi_obv_volume_flow", {"closes": np.arange(20.0)}, {"mfiPeriod": 4294967295},
          "Insufficient data: MFI + OBV requires at least 4294967296 data points, got 20")
