"""Qstick: the simple average of close minus open."""
import pytest

import hexlorin
import reference
from checks import identical
from samples import ohlc_bars as bars

NAN = float("nan")


@pytest.mark.parametrize("config, p", [(None, 14), ({"period": 1}, 1), ([5], 5), ({"period": 60}, 60),
                                       ({"period": 61}, 61), ([0], 0)])
def test_qstick_is_the_average_of_close_minus_open(config, p):
    o, _, _, c = bars(60, 10)
    o[25] = NAN
    identical(hexlorin.qstick(o, c, config), reference.sma([b - a for a, b in zip(o, c)], p))
