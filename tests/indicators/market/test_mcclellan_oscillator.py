"""McClellan oscillator, against the fast and slow exponential averages of net advances."""
import numpy as np
import pytest

import hexlorin
import reference


@pytest.mark.parametrize("n", [39, 40, 200])
def test_mcclellan_is_the_fast_minus_the_slow_ema_of_net_advances(n):
    rng = np.random.default_rng(n)
    adv = rng.integers(0, 3000, n).astype(float)
    dec = rng.integers(0, 3000, n).astype(float)
    net = list(adv - dec)
    fast, slow = reference.ema(net, 19), reference.ema(net, 39)
    out = hexlorin.mcclellan_oscillator(adv, dec)
    assert np.isnan(out[:38]).all()
    assert out[38:].tolist() == [f - s for f, s in zip(fast[38:], slow[38:])]
    if n == 39:
        assert slow[38] == reference.add_in_order(net) / 39


def test_mcclellan_of_balanced_breadth_is_zero():
    out = hexlorin.mcclellan_oscillator(np.full(50, 7.0), np.full(50, 7.0))
    assert out[38:].tolist() == [0.0] * 12
