"""The broadening breakout strategy needs both lines to spread.

The rule table, configuration, defaults and registry rows of these five strategies are in
test_frame_lines.py."""
from line_pattern_strategies import run


def test_broadening_needs_both_lines_to_spread():
    n = 125
    h = [100 + 0.3 * i + (1 if i % 2 else 0) for i in range(n)]  # rising upper line
    lo = [90 - (1 if i % 2 == 0 else 0) for i in range(n)]  # flat lower line
    c = [95.0] * n
    c[-1], c[-2] = 500.0, 95.0
    d = {"highs": h, "lows": lo, "closes": c}
    assert run("broadening_breakout", d) == [0] * n
    c[-1] = -500.0
    assert run("broadening_breakout", d) == [0] * n
