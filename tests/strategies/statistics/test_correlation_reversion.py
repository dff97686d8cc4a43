"""The correlation mean reversion strategy over a flat window.

Records, ranges, lengths and the rule table of the four strategies are in test_statistics.py."""
import numpy as np

import hexlorin
from statistics_strategies import flat_windows
from volatility_strategies import run, signal


def test_correlation_mean_reversion_has_no_reading_over_a_flat_window():
    x = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0]
    y = [3.0, 3.0, 3.0, 3.0, 1.0, 2.0, 3.0, 4.0]
    # Large flat values whose sums round to a spread above 1e-10 are flat all the same.
    big = [1e6 + 0.1] * 30
    z = list(np.linspace(1, 2, 30))
    assert run("correlation_mean_reversion", {"closes": z}, {"period": 20, "secondCloses": big}).tolist() == [0] * 30
    # Flat windows do not read as "correlation dropped" (a buy on every bar).
    assert run("correlation_mean_reversion", {"closes": x}, {"period": 4, "secondCloses": [5.0] * 8}).tolist() == [0] * 8
    out = run("correlation_mean_reversion", {"closes": x}, {"period": 4, "secondCloses": y, "reversionThreshold": 0.5})
    r = hexlorin.correlation(x, y, {"period": 4})
    assert out.tolist() == [0, 0, 0, 0] + [signal(r[i] < 0.5, r[i] > 0.75) if not flat_windows(x, y, 4)[i] else 0
                                           for i in range(4, 8)]
