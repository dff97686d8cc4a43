"""The double top/bottom strategy joins the bullish and the bearish detector.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import pytest

import hexlorin
from pattern_strategies import bars, ohlc, run


def joined(bull, bear):
    return [1 if b > 0.5 else -1 if s < -0.5 else 0 for b, s in zip(bull, bear)]


@pytest.mark.parametrize("config", [None, {"minDistance": 5, "tolerance": 0.05, "lookaround": 1}])
def test_double_top_bottom_joins_both_detectors(config):
    p = {"minDistance": 10, "tolerance": 0.03, "lookaround": 2, **(config or {})}
    seen = set()
    for seed in range(4):
        data = bars(500, seed, vol=2.0)
        bull = hexlorin.double_bottom(*ohlc(data), p["tolerance"], p["minDistance"], p["lookaround"])
        bear = hexlorin.double_top(*ohlc(data), p["tolerance"], p["minDistance"], p["lookaround"])
        got = run("double_top_bottom_reversal", data, config)
        assert got == joined(bull, bear)
        seen.update(got)
    assert seen == {-1, 0, 1}
