"""Keltner channel, against an exponential average of the closes and Wilder's average of the
true range."""
import numpy as np
import pytest

import hexlorin
from checks import identical_dicts as identical_dict
from reference import keltner_ref
from samples import hlc_bars as bars

NAN = float("nan")


# ---------------------------------------------------------------- Keltner channel

@pytest.mark.parametrize("fn", ["keltner_channel", "kc"])
@pytest.mark.parametrize("period", [None, 1, 7, 100, 101])
def test_keltner_channel_matches_the_definitions(fn, period):
    h, l, c = bars(100, 8)
    settings = {} if period is None else {"p": period}
    got = getattr(hexlorin, fn)(h, l, c, period)
    identical_dict(got, keltner_ref(h, l, c, **settings))
    p = period or 20
    for line in got.values():
        assert np.isnan(line[:p - 1]).all() and not np.isnan(line[p - 1:]).any()


def test_keltner_channel_with_nan_and_overflow():
    h, l, c = (list(x) for x in bars(40, 12))
    c[25] = NAN  # the middle line is NaN from there on
    got = hexlorin.kc(h, l, c, 5)
    identical_dict(got, keltner_ref(h, l, c, 5))
    assert np.isnan(got["upper"][25:]).all() and not np.isnan(got["upper"][4:25]).any()
    big = hexlorin.kc([1e308, 2.0], [-1e308, 1.0], [0.0, 1.5], 1)  # the first true range overflows
    identical_dict(big, {"upper": [NAN, NAN], "middle": [0.0, 1.5], "lower": [NAN, NAN]})
