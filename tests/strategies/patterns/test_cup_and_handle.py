"""The cup and handle strategy buys only.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import pytest

import hexlorin
from pattern_strategies import bars, ohlc, run


def cup_ref(d, cupDepth=0.15, handleRetracement=0.3, minDuration=20):
    return hexlorin.cup_and_handle(*ohlc(d), cupDepth, handleRetracement, minDuration)


@pytest.mark.parametrize("config", [None, {"cupDepth": 0.02, "handleRetracement": 0.5},
                                    {"cupDepth": 0.05, "minDuration": 12}])
def test_cup_and_handle_buys_only(config):
    p = {"cupDepth": 0.15, "handleRetracement": 0.3, "minDuration": 20, **(config or {})}
    seen = set()
    for seed, vol in [(0, 3.0), (1, 1.0), (2, 3.0)]:
        data = bars(600, seed, vol)
        expected = [1 if d > 0.5 else 0 for d in cup_ref(data, **p)]
        got = run("cup_and_handle_breakout", data, config)
        assert got == expected
        seen.update(got)
    assert seen <= {0, 1}
    if config is not None and config["cupDepth"] < 0.05:
        assert seen == {0, 1}
