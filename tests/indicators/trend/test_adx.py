"""ADX, against the directional-movement formulas and Wilder's averages."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import close_enough as same, raises
from reference import largest
from samples import ohlc_bars as bars

NAN = float("nan")
PERIOD_ZERO = "Period must be greater than 0, got 0"
wilder, window_extreme = reference.wilder, reference.window_extreme


# ---------------------------------------------------------------- ADX

def adx_ref(h, l, c, p):
    n = len(h)
    tr = [h[0] - l[0]] + [largest(h[i] - l[i], abs(h[i] - c[i - 1]), abs(l[i] - c[i - 1])) for i in range(1, n)]
    pdm, mdm = [0.0], [0.0]
    for i in range(1, n):
        up, down = h[i] - h[i - 1], l[i - 1] - l[i]
        pdm.append(up if up > 0 and up > down else 0.0)
        mdm.append(down if down > 0 and down > up else 0.0)
    s_tr, s_p, s_m = wilder(tr, p), wilder(pdm, p), wilder(mdm, p)
    pdi = [sp / st * 100 if st > 0 else 0.0 for sp, st in zip(s_p, s_tr)]
    mdi = [sm / st * 100 if st > 0 else 0.0 for sm, st in zip(s_m, s_tr)]
    dx = [abs(a - b) / (a + b) * 100 if a + b > 0 else 0.0 for a, b in zip(pdi, mdi)]
    return {"adx": wilder(dx, p), "minus_di": mdi, "plus_di": pdi}


@pytest.mark.parametrize("period, config", [(14, None), (14, {"period": 14}), (1, {"period": 1}), (5, [5]),
                                            (14, {"period": None})])
def test_adx_matches_directional_movement_formulas(period, config):
    _, h, l, c = bars(80, 1)
    h[30] = NAN  # a NaN move counts as none; the true range passes over it
    got = hexlorin.adx(h, l, c, config)
    assert list(got) == ["adx", "minus_di", "plus_di"]
    expected = adx_ref(list(h), list(l), list(c), period)
    for key in got:
        assert got[key].shape == (80,)
        same(got[key], expected[key])


def test_adx_flat_and_steadily_rising_series():
    flat = [5.0] * 20
    assert all((v == 0).all() for v in hexlorin.adx(flat, flat, flat).values())
    rising = np.arange(20.0)
    got = hexlorin.adx(rising + 1, rising, rising + 0.5, {"period": 3})
    assert (got["minus_di"] == 0).all() and (got["plus_di"][1:] > 0).all()
    assert (np.diff(got["adx"][1:]) > 0).all()


@pytest.mark.parametrize("n, config, text", [
    (14, None, "Not enough data points. Need at least 15, got 14"),
    (3, {"period": 3}, "Not enough data points. Need at least 4, got 3"),
    (20, {"period": 0}, PERIOD_ZERO),
    (20, {"size": 3}, "invalid config: unknown field `size`, expected `period`"),
    (20, [], "invalid config: invalid length 0, expected struct ADXConfig with 1 element"),
    (20, {"period": 14.0}, "invalid config: invalid type: floating point `14.0`, expected u32"),
])
def test_adx_failures(n, config, text):
    x = np.arange(1.0, n + 1)
    raises(ValueError, text, hexlorin.adx, x, x, x, config)


def test_adx_shortest_input_is_period_plus_one():
    x = np.arange(1.0, 5.0)
    assert hexlorin.adx(x, x, x, {"period": 3})["adx"].shape == (4,)
