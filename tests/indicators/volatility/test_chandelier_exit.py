"""Chandelier exit, against folds over each window and Wilder's average of the true range."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import as_record as nan_for_inf, identical, identical_dicts as identical_dict
from reference import highest, lowest, true_range
from samples import hlc_bars as bars

NAN = float("nan")
INF = math.inf


def chandelier_ref(h, l, c, p=22):
    h, l, c = list(h), list(l), list(c)
    a3 = [a * 3 for a in reference.wilder(true_range(h, l, c), p)]
    hh, ll = highest(h, p), lowest(l, p)
    return {"long": [x - a if not (math.isnan(x) or math.isnan(a)) else NAN for x, a in zip(hh, a3)],
            "short": [x + a if not (math.isnan(x) or math.isnan(a)) else NAN for x, a in zip(ll, a3)]}


# ---------------------------------------------------------------- chandelier exit

@pytest.mark.parametrize("fn", ["chandelier_exit", "ce"])
@pytest.mark.parametrize("period", [None, 1, 5, 63, 64, 65, 200, 4294967295])
def test_chandelier_exit_matches_the_definitions(fn, period):
    h, l, c = bars(200, 14, decimals=0)
    settings = {} if period is None else {"p": period}
    got = getattr(hexlorin, fn)(h, l, c, period)
    identical_dict(got, chandelier_ref(h, l, c, **settings))
    assert not np.isnan(got["long"]).any() and not np.isnan(got["short"]).any()


def test_chandelier_exit_first_bar_and_non_finite_values():
    got = hexlorin.ce([10.0, 11.0], [8.0, 9.0], [9.0, 10.0])
    assert got["long"][0] == 10.0 - 3 * 2.0 and got["short"][0] == 8.0 + 3 * 2.0
    # NaN highs and lows are skipped by the extremes; a NaN first range makes the average NaN.
    h, l, c = (list(x) for x in bars(60, 15))
    h[5] = l[30] = NAN
    c[40] = INF
    identical_dict(hexlorin.ce(h, l, c, 4), {k: nan_for_inf(v) for k, v in chandelier_ref(h, l, c, 4).items()})
    h[0] = NAN
    got = hexlorin.ce(h, l, c, 4)
    assert np.isnan(got["long"]).all() and np.isnan(got["short"]).all()
    # A window with no high at all: an extreme of minus infinity, so the long line is minus
    # infinity, which comes back as NaN.
    got = hexlorin.ce([3.0, NAN, NAN], [1.0, 1.0, 1.0], [2.0, 2.0, 2.0], 2)
    identical(got["long"], [3.0 - 3 * 2.0, 3.0 - 3 * 1.5, NAN])
    identical(got["short"], [1.0 + 3 * 2.0, 1.0 + 3 * 1.5, 1.0 + 3 * 1.25])  # true ranges 2, 1, 1
