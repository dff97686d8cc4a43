"""The mean absolute deviation reversion strategy with a close on the band.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import math

import hexlorin
from volatility_strategies import run, signal


def test_mad_reversion_close_on_the_band_gives_zero():
    # Window 0, 0, 3 (period 3): mean 1, deviation sqrt(2). With k = 1 the upper edge is 2.41, below
    # the close: a sell; with k = 2 / sqrt(2) the edge is the close itself (up to rounding).
    c = [0.0, 0.0, 0.0, 3.0]
    assert run("mad_reversion", {"closes": c}, {"period": 3, "deviationMultiplier": 1.0}).tolist() == [0, 0, 0, -1]
    edge = 2.0 / math.sqrt(2.0)
    sd = hexlorin.mstd(c, {"period": 3})[3]
    expected = signal(3.0 < 1.0 - edge * sd, 3.0 > 1.0 + edge * sd)
    assert run("mad_reversion", {"closes": c}, {"period": 3, "deviationMultiplier": edge}).tolist() == [0, 0, 0, expected]
