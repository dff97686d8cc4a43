"""Random index, against the stochastic formulas over window extremes."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import notes, raises
from samples import ohlc_bars as bars

NAN = float("nan")
wilder, window_extreme = reference.wilder, reference.window_extreme


# ---------------------------------------------------------------- random index

def random_index_ref(h, l, c, r, kp, dp):
    sma = reference.sma  # the running-sum simple average
    hh = window_extreme(h, r, lambda a, b: a > b)
    ll = window_extreme(l, r, lambda a, b: a < b)
    rsv = [(cc - lo) / (hi - lo) * 100 if abs(hi - lo) > 1e-10 else 0.0 for hi, lo, cc in zip(hh, ll, c)]
    k = sma(rsv, kp)
    d = sma(k, dp)
    return {"d": d, "j": [a * 3 - (b + b) for a, b in zip(k, d)], "k": k}


@pytest.mark.parametrize("periods", [(None, None, None), (1, 1, 1), (0, 2, 4), (5, 3, 2), (30, 1, 5)])
def test_random_index_matches_stochastic_formulas(periods):
    _, h, l, c = bars(80, 11, decimals=0)
    h[[20, 21]] = NAN
    got = hexlorin.random_index(h, l, c, *periods)
    assert list(got) == ["d", "j", "k"]
    r, kp, dp = (p if p is not None else dflt for p, dflt in zip(periods, (9, 3, 3)))
    expected = random_index_ref(list(h), list(l), list(c), r, kp, dp)
    for key in got:
        np.testing.assert_array_equal(got[key], np.asarray(expected[key], dtype=float))


def test_random_index_edge_periods():
    x = [1.0, 2.0, 3.0]
    assert all(np.isnan(v).all() for v in hexlorin.random_index(x, x, x, k_period=0).values())
    assert all(np.isnan(v).all() for v in hexlorin.random_index(x, x, x, k_period=4).values())
    got = hexlorin.random_index([12.0], [8.0], [11.0], 9, 1, 1)
    assert list(got["k"]) == [75.0] and list(got["j"]) == [75.0]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.random_index,
               x, x, x, d_period=2 ** 32)
    assert notes(e) == ["while processing 'd_period'"]
