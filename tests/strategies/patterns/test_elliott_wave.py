"""The Elliott wave strategy against its detector, its range and length checks.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import math

import pytest

import hexlorin
from pattern_strategies import bars, error, ohlc, run


def elliott_ref(data, wave2Retracement=0.618, wave4Retracement=0.382, wave3MinExtension=1.618, minWaveSeparation=5,
                lookaround=2, retracementTolerance=0.1):
    o, h, l, c = ohlc(data)
    values = hexlorin.elliott_wave(c, h, l, c, wave2Retracement, wave4Retracement, wave3MinExtension,
                                   minWaveSeparation, lookaround, retracementTolerance)
    out = []
    for d in values:
        k = 0 if math.isnan(d) else int(math.copysign(math.floor(abs(d) + 0.5), d)) if abs(d) < 1e9 else 3
        out.append(1 if k in (1, 2) else -1 if k in (-1, -2) else 0)
    return out


@pytest.mark.parametrize("config", [None, {"retracementTolerance": 0.3, "wave3MinExtension": 1.0,
                                           "minWaveSeparation": 2},
                                    {"lookaround": 1, "minWaveSeparation": 3, "retracementTolerance": 0.25}])
def test_elliott_wave_against_detector(config):
    seen = set()
    for seed, vol in [(0, 3.0), (1, 1.0), (2, 3.0), (3, 3.0)]:
        data = bars(600, seed, vol)
        got = run("elliott_wave_pattern", data, config)
        assert got == elliott_ref(data, **(config or {}))
        seen.update(got)
    if config is not None:
        assert seen == {-1, 0, 1}


def test_elliott_wave_reads_only_closes_for_the_opens():
    data = bars(400, 1, 3.0)
    cfg = {"retracementTolerance": 0.3, "wave3MinExtension": 1.0, "minWaveSeparation": 2}
    other_opens = {**data, "opens": data["opens"] * 7.0}
    assert run("elliott_wave_pattern", other_opens, cfg) == run("elliott_wave_pattern", data, cfg)


SEPARATION = "Validation error: Wave separation or lookaround out of range"
RETRACEMENT = "Validation error: Retracement values out of range"


@pytest.mark.parametrize(
    "config, message",
    [
        ({"lookaround": 0}, SEPARATION), ({"lookaround": 6}, SEPARATION),
        ({"minWaveSeparation": 1}, SEPARATION), ({"minWaveSeparation": 21}, SEPARATION),
        ({"wave2Retracement": 0.29}, RETRACEMENT), ({"wave2Retracement": 1.01}, RETRACEMENT),
        ({"wave4Retracement": 0.19}, RETRACEMENT), ({"wave4Retracement": 0.81}, RETRACEMENT),
        ({"wave3MinExtension": 0.99}, "Validation error: Wave 3 extension out of range"),
        ({"wave3MinExtension": 3.01}, "Validation error: Wave 3 extension out of range"),
        ({"retracementTolerance": 0.049}, "Validation error: Retracement tolerance out of range"),
        ({"retracementTolerance": 0.31}, "Validation error: Retracement tolerance out of range"),
        # the order of the checks
        ({"retracementTolerance": 0.0, "lookaround": 0, "wave3MinExtension": 0.0, "wave4Retracement": 0.0},
         RETRACEMENT),
        ({"retracementTolerance": 0.0, "lookaround": 0, "wave3MinExtension": 0.0},
         "Validation error: Wave 3 extension out of range"),
        ({"retracementTolerance": 0.0, "lookaround": 0}, SEPARATION),
    ],
)
def test_elliott_wave_range_checks(config, message):
    assert error("elliott_wave_pattern", {"closes": [1.0] * 30}, config) == message


@pytest.mark.parametrize("config", [
    {"lookaround": 1}, {"lookaround": 5}, {"minWaveSeparation": 2}, {"minWaveSeparation": 20},
    {"wave2Retracement": 0.3}, {"wave2Retracement": 1.0}, {"wave4Retracement": 0.2}, {"wave4Retracement": 0.8},
    {"wave3MinExtension": 1.0}, {"wave3MinExtension": 3.0}, {"retracementTolerance": 0.05},
    {"retracementTolerance": 0.3}])
def test_elliott_wave_range_ends_are_accepted(config):
    assert run("elliott_wave_pattern", {"closes": [1.0] * 30}, config) == [0] * 30


def test_elliott_wave_length_check():
    c = [1.0] * 30
    text = "Validation error: All input arrays must have equal length"
    assert error("elliott_wave_pattern", {"closes": c, "lows": c[:29]}) == text
    assert error("elliott_wave_pattern", {"closes": c, "opens": c[:29], "highs": c, "lows": c}) == text
    assert error("elliott_wave_pattern", {"closes": c, "highs": []}) == text
    # the length check comes before the range checks
    assert error("elliott_wave_pattern", {"closes": c, "highs": c[:1]}, {"lookaround": 0}) == text
    assert run("elliott_wave_pattern", {"closes": c[:19]}) == [0] * 19
    assert run("elliott_wave_pattern", {"closes": []}) == []
