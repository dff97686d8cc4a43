"""Balance of power: (close - open) / (high - low), 0 for a range within 1e-10."""
import numpy as np

import hexlorin
from checks import close_enough as same
from samples import ohlc_bars as bars

NAN = float("nan")


def test_balance_of_power_matches_formula_and_degenerate_ranges_give_zero():
    o, h, l, c = bars(60, 5)
    h[7], l[7] = 3.0, 3.0 + 1e-11  # range within 1e-10
    h[8] = NAN
    o[9], h[9], l[9] = NAN, 5.0, 4.0
    expected = [(cc - oo) / (hh - ll) if abs(hh - ll) > 1e-10 else 0.0 for oo, hh, ll, cc in zip(o, h, l, c)]
    got = hexlorin.balance_of_power(o, h, l, c)
    same(got, expected)
    assert got[7] == 0 and got[8] == 0 and np.isnan(got[9])
    same(hexlorin.balance_of_power([1, 2], [2, 2], [1, 1], [2, 1]), [1.0, -1.0])
