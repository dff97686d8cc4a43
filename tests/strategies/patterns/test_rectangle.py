"""The rectangle breakout strategy on a worked breakdown.

The rule table, configuration, defaults and registry rows of these five strategies are in
test_frame_lines.py."""
from line_pattern_strategies import expected, peaks, run


def rectangle_breakdown(n=200):
    """A decline, then a flat range whose last close falls through its lower line."""
    lookback, trend_bars = 40, 20
    start = n - lookback - 10
    c = [100.0 + 0.5 * (start - i) for i in range(n)]
    h, lo = list(c), list(c)
    for i in range(start, n):
        c[i] = 100.0
        h[i] = 104.0 + (0.5 if i % 3 == 1 else 0.0)
        lo[i] = 96.0 - (0.5 if i % 3 == 2 else 0.0)
    c[-1] = 90.0
    for i in range(start):
        h[i], lo[i] = c[i] + 0.5, c[i] - 0.5
    return {"highs": h, "lows": lo, "closes": c}, {"lookback": lookback, "trendBars": trend_bars}


def test_rectangle_fixture_marks_the_breakdown():
    d, config = rectangle_breakdown()
    got = run("rectangle_breakout", d, config)
    assert got[-1] == -1 and got == expected("rectangle_breakout", d, config)


def test_a_line_whose_sums_overflow_forms_nothing():
    """Swing highs whose least-squares sums overflow leave the upper line undefined: the window is
    no rectangle, although the close still falls through the well-defined lower line."""
    d, config = rectangle_breakdown()
    n = len(d["closes"])
    highs = list(d["highs"])
    window_peaks = [p for p in peaks(highs) if n - 1 - config["lookback"] < p < n - 1]
    for p in window_peaks:
        highs[p] = 1e308
    assert peaks(highs) == peaks(d["highs"])
    broken = dict(d, highs=highs)
    assert run("rectangle_breakout", broken, config)[-1] == 0
    assert run("rectangle_breakout", broken, config) == expected("rectangle_breakout", broken, config)


def test_rectangle_needs_the_prior_trend():
    d, config = rectangle_breakdown()
    # after a decline a close above the upper line gives nothing
    closes = list(d["closes"])
    closes[-1] = 120.0
    assert run("rectangle_breakout", dict(d, closes=closes), config)[-1] == 0
    # a trend threshold above the decline gives nothing either
    assert run("rectangle_breakout", d, dict(config, minTrend=0.9))[-1] == 0
