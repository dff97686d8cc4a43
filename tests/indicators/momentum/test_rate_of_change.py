"""Price rate of change, against the quotient of each value and the one a period back."""
import numpy as np
import pytest

import hexlorin
from checks import identical
from samples import ohlc_bars as bars

NAN = float("nan")
INF = float("inf")
U32_MAX = 4294967295


def roc_ref(v, p):
    v = np.asarray(v, dtype=float)
    with np.errstate(all="ignore"):
        return [0.0 if i < p else (v[i] / v[i - p] + -1.0) * 100.0 for i in range(len(v))]


@pytest.mark.parametrize("config, p", [(None, 3), ({"period": 1}, 1), ([7], 7), ({"period": 59}, 59),
                                       ({"period": 60}, 60), ({"period": U32_MAX}, U32_MAX)])
def test_rate_of_change_matches_quotients(config, p):
    _, _, _, c = bars(60, 7)
    c[[5, 6]] = 0.0
    c[9] = NAN
    c[20] = INF
    got = hexlorin.price_rate_of_change(c, config)
    identical(got, roc_ref(list(c), p))


def test_rate_of_change_zero_earlier_values():
    identical(hexlorin.price_rate_of_change([0.0, 0.0, 2.0, 0.0, -1.0], [2]), [0.0, 0.0, INF, NAN, -150.0])
