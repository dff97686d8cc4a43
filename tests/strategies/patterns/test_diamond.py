"""The diamond reversal strategy with a short lookback.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
from pattern_strategies import bars, run


def test_diamond_reversal_marks_with_a_short_lookback():
    seen = set()
    for seed in range(5):
        seen.update(run("diamond_reversal", bars(600, seed), {"lookback": 60, "minPoints": 1, "tolerance": 0.0}))
    assert 1 in seen and -1 in seen
