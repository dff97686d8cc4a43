"""Momentum index: the difference of each value and the one period - 1 bars back."""
import pytest

import hexlorin
from checks import identical
from reference import momentum_ref
from samples import ohlc_bars as bars

NAN = float("nan")
U32_MAX = 4294967295


@pytest.mark.parametrize("config, p", [(None, 14), ({"period": 1}, 1), ([2], 2), ({"period": 60}, 60),
                                       ({"period": 61}, 61), ([0], 0), ({"period": U32_MAX}, U32_MAX)])
def test_momentum_index_looks_period_minus_one_back(config, p):
    _, _, _, c = bars(60, 8)
    c[30] = NAN
    identical(hexlorin.momentum_index(c, config), momentum_ref(list(c), p))
