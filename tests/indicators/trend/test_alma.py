"""ALMA (Arnaud Legoux moving average), against the Gaussian weights summed afresh per window."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import assert_exact, assert_matches
from reference import alma_ref

sma_ref, ema_ref, wma_ref, moving_sum_ref = reference.sma, reference.ema, reference.wma, reference.moving_sum


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 5, "offset": 0.0}, {"period": 20, "offset": 1.0, "sigma": 3.0},
    {"period": 9, "offset": 0.5, "sigma": -6.0}, {"period": 120}, {"period": 121},
])
def test_alma_matches_definition(prices, cfg):
    assert_exact(hexlorin.alma(prices, cfg), alma_ref(prices.tolist(), **cfg))


def test_alma_zero_sigma_is_simple_average(prices):
    assert_matches(hexlorin.alma(prices, {"period": 6, "sigma": 0.0}), sma_ref(prices.tolist(), 6), rtol=1e-12)


def test_alma_underflowing_bell_gives_nan(prices):
    # every weight underflows to 0, so their sum is 0 and each normalised weight NaN
    got = hexlorin.alma(prices, {"sigma": 1e6})
    assert np.isnan(got).all()


def test_alma_float_fields_take_integers(prices):
    assert_exact(hexlorin.alma(prices, {"offset": 1, "sigma": 3}), hexlorin.alma(prices, {"offset": 1.0, "sigma": 3.0}))
