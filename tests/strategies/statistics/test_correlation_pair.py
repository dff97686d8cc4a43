"""The correlation pair trading strategy over a flat window.

Records, ranges, lengths and the rule table of the four strategies are in test_statistics.py."""
import pytest

import hexlorin
from statistics_strategies import DEFAULTS, reference
from volatility_strategies import run


@pytest.mark.parametrize("y, config, bar4", [
    # y is flat over bars 0..3 (correlation 0.0 at bar 3), then rises: 0.77 crosses above 0.7.
    ([3.0, 3.0, 3.0, 3.0, 4.0, 5.0, 6.0, 7.0], {}, 1),
    # ... or falls: from 0.0 exactly on the exit level to below it.
    ([3.0, 3.0, 3.0, 3.0, 1.0, 2.0, 3.0, 4.0], {"exitThreshold": 0.0}, -1),
])
def test_correlation_pair_reads_a_flat_window_as_zero(y, config, bar4):
    x = [1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0]
    r = hexlorin.correlation(x, y, {"period": 4})
    assert r[3] == 0.0
    out = run("correlation_pair_trading", {"closes": x}, {"period": 4, "secondCloses": y, **config}).tolist()
    assert out[4] == bar4
    assert out == reference("correlation_pair_trading", x, y, {**DEFAULTS["correlation_pair_trading"][1], "period": 4, **config})
