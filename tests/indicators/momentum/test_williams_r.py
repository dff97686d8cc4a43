"""Williams %R, against window extremes found by scanning each (partial) window."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import ohlc_bars as bars

NAN = float("nan")
PERIOD_ZERO = "Period must be greater than 0, got 0"
U32_MAX = 4294967295


def williams_ref(h, l, c, p):
    hh = reference.window_extreme(h, p, lambda a, b: a > b)
    ll = reference.window_extreme(l, p, lambda a, b: a < b)
    return [(top - close) / (top - bottom) * -100 if abs(top - bottom) > 1e-10 else 0.0
            for top, bottom, close in zip(hh, ll, c)]


# ---------------------------------------------------------------- Williams %R

@pytest.mark.parametrize("p", [1, 2, 3, 14, 40, 500, U32_MAX])
def test_williams_r_matches_partial_window_scans(p):
    _, h, l, c = bars(120, 6, decimals=0)
    h[[15, 60]] = NAN  # 0.0 at those bars (NaN range)
    l[[16, 61, 62]] = NAN
    c[30] = NAN
    l[80:90] = h[80:90] = c[80:90] = 50.0  # flat stretch: 0.0 once the window is inside it
    got = hexlorin.williams_r(h, l, c, {"period": p})
    identical(got, williams_ref(list(h), list(l), list(c), p))
    assert got[15] == 0.0


def window_extreme_columns(v, p, better):
    """The partial-window scan of reference.window_extreme, one window offset at a time over
    every bar (oldest offset first), for long series."""
    v = np.asarray(v, dtype=float)
    out = v.copy()
    for back in range(min(max(p, 1), len(v)) - 1, 0, -1):
        candidate = np.concatenate([np.full(back, NAN), v[:-back]])
        out = np.where(better(candidate, out), candidate, out)
    return out


@pytest.mark.parametrize("p", [1, 2, 14, 1024, 1025, 4097, 20000])
def test_williams_r_long_series(p):
    _, h, l, c = bars(10000, 13, decimals=0)
    h[[3000, 4095, 4096, 8191]] = NAN
    l[[4097, 9000]] = NAN
    l[5000:6000] = h[5000:6000] = c[5000:6000] = 80.0
    for boundary in (4096, 8192):  # extremes that only the oldest bar of a window holds
        if boundary + 1 >= p:
            h[boundary + 1 - p], l[boundary + 2 - p] = 1000.0, -1000.0
    hh = window_extreme_columns(h, p, np.greater)
    ll = window_extreme_columns(l, p, np.less)
    with np.errstate(all="ignore"):
        expected = np.where(np.abs(hh - ll) > 1e-10, (hh - c) / (hh - ll) * -100, 0.0)
    identical(hexlorin.williams_r(h, l, c, [p]), expected)


def test_williams_r_defaults_and_config_forms():
    _, h, l, c = bars(60, 2)
    expected = williams_ref(list(h), list(l), list(c), 14)
    for config in (None, {}, {"period": None}, [None], [14]):
        identical(hexlorin.williams_r(h, l, c, config), expected)
    identical(hexlorin.williams_r(h, l, c, [5]), williams_ref(list(h), list(l), list(c), 5))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ([0], PERIOD_ZERO),
    ({"lookback": 3}, "invalid config: unknown field `lookback`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct WilliamsRConfig with 1 element"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
])
def test_williams_r_failures(config, text):
    _, h, l, c = bars(20, 1)
    raises(ValueError, text, hexlorin.williams_r, h, l, c, config)
