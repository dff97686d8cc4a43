"""The Oskren ribbons strategy, its state machine written as a plain loop.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import math

import pytest

import hexlorin
from volatility_strategies import DEFAULTS, bars, error, run


def oskren_ref(data, cfg):
    c = data["closes"]
    h, low = data.get("highs", c), data.get("lows", c)
    ribbons = hexlorin.oskren_ribbons(h, low, c, {k: cfg[k] for k in ("period", "atrPeriod", "s1Mult", "s2Mult", "s3Mult")})
    frac = cfg["midlineForgivenessPct"] / 100
    window = 2 * cfg["period"] if 2 * cfg["period"] >= 6 else 5
    held, cooldown, flips, last = 0, 0, 0, None
    out = []
    for i in range(len(c)):
        mid, r1, s1 = ribbons["midline"][i], ribbons["r1"][i], ribbons["s1"][i]
        if math.isnan(mid) or math.isnan(r1) or math.isnan(s1):
            out.append(0)
            continue
        if cooldown > 0:
            cooldown -= 1
            if cfg["exitFlatOnCooldown"]:
                held = 0
            out.append(0)
            continue
        band = abs(r1 - s1) * frac
        wanted = 1 if c[i] > mid + band else (-1 if c[i] < mid - band else 0)
        if wanted == 0 or wanted == held:
            out.append(0)
            continue
        out.append(wanted)
        count = 1 if last is None or i - last > window else flips + 1
        if count >= cfg["maxConsecutiveFlips"]:
            cooldown, flips = cfg["cooldownBars"], 0
        else:
            flips = count
        held, last = wanted, i
    return out


OSKREN_DEFAULTS = DEFAULTS["oskren_ribbons_strategy"][1]


@pytest.mark.parametrize("seed, config", [
    (1, {}), (2, {"midlineForgivenessPct": 30.0, "s1Mult": 2.0}), (3, {"maxConsecutiveFlips": 1, "cooldownBars": 3}),
    (4, {"maxConsecutiveFlips": 0, "exitFlatOnCooldown": False, "period": 2}), (5, {"cooldownBars": 0, "period": 3}),
    (6, {"maxConsecutiveFlips": 2, "cooldownBars": 7, "exitFlatOnCooldown": False, "atrPeriod": 5}),
])
def test_oskren_ribbons_follow_their_state_machine(seed, config):
    data = bars(400, seed, step=1.5)
    expected = oskren_ref(data, {**OSKREN_DEFAULTS, **config})
    assert run("oskren_ribbons_strategy", data, config or None).tolist() == expected
    assert 1 in expected and -1 in expected


@pytest.mark.parametrize("exit_flat, bar36", [(True, 1), (False, 0)])
def test_oskren_ribbons_cooldown_example(exit_flat, bar36):
    # Above the midline on bars 19 to 24, below on 25 to 29, above from 30 on: three flips in a row.
    c = [100.0] * 19 + [110.0] * 6 + [60.0] * 5 + [150.0] * 10
    out = run("oskren_ribbons_strategy", {"closes": c}, {"exitFlatOnCooldown": exit_flat}).tolist()
    assert out[:19] == [0] * 19
    assert out[19] == 1 and out[25] == -1 and out[30] == 1
    assert out[31:36] == [0] * 5 and out[36] == bar36
    assert out == oskren_ref({"closes": c}, {**OSKREN_DEFAULTS, "exitFlatOnCooldown": exit_flat})


def test_oskren_ribbons_edge_cases():
    # A close exactly on the midline at bar 19 wants nothing.
    assert run("oskren_ribbons_strategy", {"closes": [100.0] * 25}).tolist() == [0] * 25
    assert run("oskren_ribbons_strategy", {"closes": []}).tolist() == []
    assert run("oskren_ribbons_strategy", {"closes": list(range(10))}).tolist() == [0] * 10
    assert error("oskren_ribbons_strategy", {"closes": [1.0] * 5, "highs": [1.0] * 6}) == \
        "Arrays must have equal length: Array at index 1 has length 5, expected 6"
