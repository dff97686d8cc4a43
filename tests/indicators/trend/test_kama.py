"""KAMA (Kaufman adaptive moving average), against the efficiency ratio summed afresh per bar."""
import numpy as np
import pytest

import hexlorin
from checks import assert_exact
from reference import kama_ref


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 3, "fast": 5, "slow": 10}, {"period": 10, "fast": 30, "slow": 2},
    {"period": 119}, {"period": 120},
])
def test_kama_matches_definition(prices, cfg):
    assert_exact(hexlorin.kama(prices, cfg), kama_ref(prices.tolist(), **cfg))


def test_kama_straight_line_uses_fast_constant():
    v = np.arange(30.0)
    got = hexlorin.kama(v, {"period": 4})
    assert got[4] == 2.5  # mean of positions 1 ... 4
    k = 2.5
    for i in range(5, 30):
        k = k + (i - k) * (2 / 3) ** 2
        assert got[i] == pytest.approx(k, rel=1e-14)
