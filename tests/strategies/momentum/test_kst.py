"""The KST strategy crossing its signal line, and short input.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import pytest

import hexlorin
from momentum_strategies import bars, closes, run


KST_FIXED = {"sma1Period": 10, "sma2Period": 10, "sma3Period": 10, "sma4Period": 15}


@pytest.mark.parametrize("config", [
    {"roc1Period": 10, "roc2Period": 15, "roc3Period": 20, "roc4Period": 30, "signalPeriod": 9},
    {"roc1Period": 2, "roc2Period": 3, "roc3Period": 4, "roc4Period": 5, "signalPeriod": 2},
    {"roc1Period": 40, "roc2Period": 3, "roc3Period": 4, "roc4Period": 2, "signalPeriod": 3},
])
@pytest.mark.parametrize("seed", [1, 2])
def test_kst_crosses_its_signal_line(config, seed):
    _, _, c = bars(400, seed)
    line = hexlorin.kst(c, {**config, **KST_FIXED})
    k, s = line["kst"], line["signal"]
    gate = config["roc4Period"] + config["signalPeriod"]
    expected = [0] * len(c)
    for i in range(gate, len(c)):
        expected[i] = 1 if k[i - 1] <= s[i - 1] and k[i] > s[i] else -1 if k[i - 1] >= s[i - 1] and k[i] < s[i] else 0
    assert any(expected) and run("kst", {"closes": c}, config) == expected


def test_kst_short_input_runs_with_zeros():
    assert run("kst", {"closes": closes(39)}) == [0] * 39
    # the signal line has its first value at bar 52 with the defaults
    _, _, c = bars(200, 5)
    assert run("kst", {"closes": c})[:53] == [0] * 53
