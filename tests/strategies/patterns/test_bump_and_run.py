"""The bump-and-run reversal strategy on a worked example.

The rule table, configuration, defaults and registry rows of these five strategies are in
test_frame_lines.py."""
import pytest

from line_pattern_strategies import bump_and_run, run


def bump_fixture(rising=True, lead=20, lookback=80):
    """For the last bar i: a lead-in rising (falling) by 1% of its mean per bar, a bump zone 2%
    beyond the extended line that peaks at 5%, then a close at bar i that crosses back through
    the line."""
    n = lookback + 5
    s = n - 1 - lookback  # the span of the last bar
    mean = 100.0
    sign = 1 if rising else -1
    centre = s + (lead - 1) / 2
    line = [mean + sign * 0.01 * mean * (j - centre) for j in range(n)]
    c = list(line)
    for j in range(s + lead, n - 1):
        c[j] = line[j] + sign * 0.02 * mean
    c[s + lead + 10] = line[s + lead + 10] + sign * 0.05 * mean
    c[-1] = line[-1] - sign * 0.02 * mean
    return {"closes": c}


@pytest.mark.parametrize("rising, mark", [(True, -1), (False, 1)])
def test_bump_and_run_worked_example(rising, mark):
    d = bump_fixture(rising)
    got = run("bump_and_run_reversal", d)
    assert got[-1] == mark and got == bump_and_run(d)
    # without the bump: nothing
    assert run("bump_and_run_reversal", d, {"bumpThreshold": 0.06})[-1] == 0


def test_bump_and_run_spans():
    d = bump_fixture(True)
    # a bump zone of five bars or fewer is refused for any input length
    assert run("bump_and_run_reversal", d, {"leadInBars": 75}) == [0] * 85
    assert run("bump_and_run_reversal", d, {"leadInBars": 74}) == bump_and_run(d, {"leadInBars": 74})
    # flat lead-in: no slope, however large the bump
    flat = {"closes": [100.0] * 60 + [150.0] * 24 + [90.0]}
    assert run("bump_and_run_reversal", flat) == [0] * 85
    # a lead-in of 0 or 1 bars has no slope
    for lead in (0, 1):
        assert run("bump_and_run_reversal", d, {"leadInBars": lead, "minSlope": -1.0}) == [0] * 85
    assert run("bump_and_run_reversal", d, [20, 0.001, 0.03, 80]) == run("bump_and_run_reversal", d)
