"""The flag/pennant + MACD strategy, compared with a rule loop written here over the module's own
detector and MACD functions (tested in their own files).

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import numpy as np
import pytest

import hexlorin
from composite_strategies import fails, run
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION3


def flag_bars(reps, seed):
    """Random stretches, each followed by a steep pole, a flat box and a breakout in either direction."""
    rng = np.random.default_rng(seed)
    c = [100.0]
    for _ in range(reps):
        d = 1 if rng.random() < 0.5 else -1
        for _ in range(rng.integers(15, 40)):
            c.append(round(c[-1] * (1 + rng.normal(0, 0.006)), 2))
        for _ in range(11):
            c.append(round(c[-1] * (1 + d * 0.012), 2))
        c.extend([c[-1]] * 10)
        for _ in range(4):
            c.append(round(c[-1] * (1 + d * 0.02), 2))
    c = np.array(c)
    return {"closes": c, "highs": np.round(c * 1.001, 3), "lows": np.round(c * 0.999, 3)}


def flag_reference(data, cfg):
    p = {**DEFAULTS["flag_pennant_macd_continuation"]["params"], **cfg}
    c = data["closes"]
    pattern = hexlorin.flags_pennants(c, data["highs"], data["lows"], c, p["poleLength"], p["consolidationBars"],
                                      p["breakoutThreshold"]).tolist()
    hist = hexlorin.macd(c, {"fastPeriod": p["macdFastPeriod"], "slowPeriod": p["macdSlowPeriod"],
                             "signalPeriod": p["macdSignalPeriod"]})["histogram"].tolist()
    required = p["consolidationBars"] + max(p["poleLength"], p["macdSlowPeriod"] + p["macdSignalPeriod"])
    out = [0] * len(c)
    for i in range(required, len(c)):
        if pattern[i] == 1.0 and hist[i] > 0:
            out[i] = 1
        elif pattern[i] == -1.0 and hist[i] < 0:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"macdFastPeriod": 3, "macdSlowPeriod": 30, "macdSignalPeriod": 20},
                                 {"poleLength": 8, "consolidationBars": 9, "breakoutThreshold": 0.01}])
def test_flag_pennant_macd_signals(cfg):
    data = flag_bars(20, 1)
    want = flag_reference(data, cfg)
    assert run("flag_pennant_macd_continuation", data, cfg) == want
    assert 1 in want and -1 in want
    assert run("flag_pennant_macd_continuation", data, {**cfg, "additionalBuffer": 99}) == want


def test_flag_pennant_macd_failures_and_metadata():
    fails("flag_pennant_macd_continuation", {"closes": np.arange(44.0) + 1}, None,
          "Insufficient data: Flag/Pennant + MACD requires at least 45 data points, got 44")
    assert run("flag_pennant_macd_continuation", {"closes": np.arange(45.0) + 1}) == [0] * 45
    fails("flag_pennant_macd_continuation", {"closes": np.arange(49.0) + 1}, {"poleLength": 40},
          "Insufficient data: Flag/Pennant + MACD requires at least 50 data points, got 49")
    fails("flag_pennant_macd_continuation", {"closes": np.arange(34.0) + 1}, {"consolidationBars": 0},
          "Insufficient data: Flag/Pennant + MACD requires at least 35 data points, got 34")
    fails("flag_pennant_macd_continuation", {"closes": np.arange(60.0) + 1}, {"macdFastPeriod": 0},
          "Period must be greater than 0, got 0")
    # unequal lengths come before too few closes
    fails("flag_pennant_macd_continuation", {"closes": np.arange(5.0), "highs": np.arange(6.0)}, None, VALIDATION3)
    fails("flag_pennant_macd_continuation", {"closes": np.arange(60.0)},
          {"consolidationBars": 4294967295, "poleLength": 4294967295},
          "Insufficient data: Flag/Pennant + MACD requires at least 8589934590 data points, got 60")
    assert hexlorin.get_strategy_registry()["strategies"]["flag_pennant_macd_continuation"]["description"] == \
        "Flag/Pennant + MACD continuation"
