"""The pairs trading strategy, its state machine written as a plain loop.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import math

import pytest

import hexlorin
from volatility_strategies import bars, error, run


def pairs_ref(c, period, entry, exit_):
    z = hexlorin.z_score(c, {"period": period})
    out, position = [], "flat"
    for i in range(len(c)):
        s = 0
        if i >= period:
            if position == "flat":
                if z[i] < -entry:
                    s, position = 1, "long"
                elif z[i] > entry:
                    s, position = -1, "short"
            elif position == "long" and z[i] > -exit_:
                s, position = -1, "flat"
            elif position == "short" and z[i] < exit_:
                s, position = 1, "flat"
        out.append(s)
    return out


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"period": 10, "entryThreshold": 1.5, "exitThreshold": 0.3}),
                                          (3, {"period": 3, "entryThreshold": 1.0, "exitThreshold": 1.2})])
def test_pairs_trading_follows_its_state_machine(seed, config):
    data = bars(500, seed, step=2.0)
    cfg = {"period": 100, "entryThreshold": 2.0, "exitThreshold": 0.5, **(config or {})}
    expected = pairs_ref(data["closes"], cfg["period"], cfg["entryThreshold"], cfg["exitThreshold"])
    assert run("pairs_trading", data, config).tolist() == expected
    assert expected.count(1) > 1 and expected.count(-1) > 1


@pytest.mark.parametrize("closes, expected", [
    # 10, 10, 4: z = -1.41 opens a long; 10, 4, 4: z = -0.71 holds it; 4, 4, 4: z = 0.0 closes it;
    # 4, 4, 7: z = 1.41 opens a short on the next bar.
    ([10, 10, 10, 4, 4, 4, 7], [0, 0, 0, 1, 0, -1, -1]),
    # The mirror: a short closed by a window of equal closes, which leaves the flat position flat.
    ([4, 4, 4, 10, 10, 10, 10], [0, 0, 0, -1, 0, 1, 0]),
    # A long closed by a z-score beyond +entry (-1), then the short opened on the next bar (-1 again).
    ([10, 10, 10, 4, 9, 14], [0, 0, 0, 1, -1, -1]),
])
def test_pairs_trading_paths(closes, expected):
    cfg = {"period": 3, "entryThreshold": 1.0, "exitThreshold": 0.5}
    assert run("pairs_trading", {"closes": closes}, cfg).tolist() == expected


@pytest.mark.parametrize("closes, key, held, moved", [
    ([10, 10, 10, 4], "entryThreshold", [0, 0, 0, 0], 1),        # z exactly -entry: no long
    ([4, 4, 4, 10], "entryThreshold", [0, 0, 0, 0], -1),         # z exactly +entry: no short
    ([10, 10, 10, 4, 4], "exitThreshold", [0, 0, 0, 1, 0], -1),  # long, z exactly -exit: held
    ([4, 4, 4, 10, 10], "exitThreshold", [0, 0, 0, -1, 0], 1),   # short, z exactly +exit: held
])
def test_pairs_trading_levels_are_strict(closes, key, held, moved):
    z = abs(hexlorin.z_score(closes, {"period": 3})[-1])
    cfg = {"period": 3, "entryThreshold": 1.0, "exitThreshold": 0.5}
    assert run("pairs_trading", {"closes": closes}, {**cfg, key: z}).tolist() == held
    # One step past the level (a lower entry, a wider exit) the last bar changes the position.
    nudged = math.nextafter(z, 0.0 if key == "entryThreshold" else 10.0)
    assert run("pairs_trading", {"closes": closes}, {**cfg, key: nudged}).tolist() == held[:-1] + [moved]


def test_pairs_trading_lengths():
    assert run("pairs_trading", {"closes": list(range(100))}).tolist() == [0] * 100
    assert run("pairs_trading", {"closes": [5.0] * 120}).tolist() == [0] * 120
    assert error("pairs_trading", {"closes": list(range(99))}) == "Not enough data points. Need at least 100, got 99"
    assert error("pairs_trading", {"closes": []}) == "Not enough data points. Need at least 100, got 0"
