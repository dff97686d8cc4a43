"""Know Sure Thing, against plain loops of rates of change and their running-sum means."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import as_python, identical, raises

NAN = float("nan")
U32_MAX = 4294967295
KST_DEFAULTS = [10, 15, 20, 30, 10, 10, 10, 15, 9]


# ---------------------------------------------------------------- KST reference

def roc_ref(v, p):
    out = [NAN] * len(v)
    for i in range(p, len(v)):
        prev = v[i - p]
        if prev != 0.0 and not math.isnan(prev):
            out[i] = (v[i] - prev) / abs(prev) * 100
    return out


def smoothed_ref(v, p):
    """The running-sum mean, with a window of nothing but zeros giving exactly 0.0."""
    out = reference.sma(v, p)
    for i in range(p - 1, len(v)) if p else ():
        if all(x == 0.0 for x in v[i + 1 - p:i + 1]):
            out[i] = 0.0
    return out


def kst_ref(values, periods=KST_DEFAULTS):
    values = list(values)
    r1, r2, r3, r4, s1, s2, s3, s4, sig = periods
    smoothed = [smoothed_ref(roc_ref(values, r), s) for r, s in ((r1, s1), (r2, s2), (r3, s3), (r4, s4))]
    line = [((a + b) + c) + d for a, b, c, d in zip(*smoothed)]
    return {"kst": line, "signal": smoothed_ref(line, sig)}


def check_kst(got, expected):
    assert list(got) == ["kst", "signal"]
    for key in ("kst", "signal"):
        identical(got[key], as_python(expected[key]))


# ---------------------------------------------------------------- KST

def prices(n, seed):
    """A random walk through zero: negative prices, exact zeros, flat stretches."""
    rng = np.random.default_rng(seed)
    return np.round(np.cumsum(rng.normal(0, 1, n)) * 2, 0) / 4


@pytest.mark.parametrize("config, periods", [
    (None, KST_DEFAULTS),
    ({"roc1_period": 12}, [12] + KST_DEFAULTS[1:]),
    ({"roc1Period": 1, "roc2Period": 2, "roc3Period": 3, "roc4Period": 4, "sma1Period": 1, "sma2Period": 2,
      "sma3Period": 3, "sma4Period": 4, "signalPeriod": 2}, [1, 2, 3, 4, 1, 2, 3, 4, 2]),
    ([10, 15, 20, 30, 10, 0, 10, 15, 9], [10, 15, 20, 30, 10, 0, 10, 15, 9]),  # smoothing 0: all NaN
    ([10, 15, 20, 30, 10, 10, 10, 15, 0], [10, 15, 20, 30, 10, 10, 10, 15, 0]),  # signal 0
    ([0, 15, 20, 30, 10, 10, 10, 15, 9], [0, 15, 20, 30, 10, 10, 10, 15, 9]),  # a rate against itself
    ([5, 7, None, U32_MAX, 3, 3, 3, 3, 3], [5, 7, 20, U32_MAX, 3, 3, 3, 3, 3]),
])
@pytest.mark.parametrize("seed", [1, 2])
def test_kst_matches_plain_loops(config, periods, seed):
    values = prices(400, seed)
    assert (values == 0).sum() > 3 and (values < 0).sum() > 20
    check_kst(hexlorin.kst(values, config), kst_ref(values, periods))


def test_kst_default_warm_up():
    values = 100 + np.arange(80.0)
    got = hexlorin.kst(values)
    assert np.isnan(got["kst"][:44]).all() and not np.isnan(got["kst"][44:]).any()
    assert np.isnan(got["signal"][:52]).all() and not np.isnan(got["signal"][52:]).any()
    got = hexlorin.kst(values[:44])
    assert np.isnan(got["kst"]).all() and np.isnan(got["signal"]).all()


def test_kst_zero_price_makes_the_rate_nan_for_its_window():
    values = [1.0 + i for i in range(20)]
    values[5] = 0.0
    periods = [2, 1, 1, 1, 3, 1, 1, 1, 1]
    got = hexlorin.kst(values, periods)
    # the distance-2 rate is NaN at bar 7 (its window to bar 9), the distance-1 rates at bar 6
    assert [i for i in range(20) if np.isnan(got["kst"][i])] == [0, 1, 2, 3, 6, 7, 8, 9]
    check_kst(got, kst_ref(values, periods))


def test_kst_rates_follow_the_move_not_the_sign_of_the_price():
    falling = [-1.0 - i for i in range(12)]
    got = hexlorin.kst(falling, [1, 1, 1, 1, 1, 1, 1, 1, 1])
    assert (got["kst"][1:] < 0).all()
    check_kst(got, kst_ref(falling, [1] * 9))


def test_kst_flat_prices_give_exactly_zero():
    # A move, then a flat stretch: every rate is 0.0 there, so each smoothing window of rates
    # and each signal window of KST values holds only zeros. The running sums would keep the
    # residue of the values that left the window.
    values = [10.0, 10.3, 10.7, 10.1, 10.9, 11.3, 11.7] + [11.7] * 8
    periods = [1, 1, 1, 1, 3, 3, 3, 3, 3]
    literal = reference.sma(roc_ref(values, 1), 3)
    assert any(x != 0.0 for x in literal[9:])  # the residue this fixture leaves
    got = hexlorin.kst(values, periods)
    identical(got["kst"][9:], [0.0] * 6)
    identical(got["signal"][11:], [0.0] * 4)
    check_kst(got, kst_ref(values, periods))


@pytest.mark.parametrize("config, text", [
    ({"sma2Period": 0}, "sma2_period must be greater than zero"),
    ({"sma2_period": 0}, "sma2_period must be greater than zero"),
    ({"roc1Period": 0, "signalPeriod": 0}, "roc1_period must be greater than zero"),
    ({"signal_period": 0, "roc4_period": 0}, "roc4_period must be greater than zero"),
    ({"signalPeriod": 0}, "signal_period must be greater than zero"),
    ([10, 15, 20, 30, 10, 10, 10, 15], "invalid config: invalid length 8, expected struct KSTConfig with 9 elements"),
    ([1] * 10, "invalid config: invalid length 10, expected fewer elements in array"),
    ({"roc": 5}, "invalid config: unknown field `roc`, expected one of `roc1Period`, `roc2Period`, `roc3Period`, "
                 "`roc4Period`, `sma1Period`, `sma2Period`, `sma3Period`, `sma4Period`, `signalPeriod`"),
    ({"roc1Period": 2.5}, "invalid config: invalid type: floating point `2.5`, expected u32"),
    ({"sma4Period": -3}, "invalid config: invalid value: integer `-3`, expected u32"),
    ("x", 'invalid config: invalid type: string "x", expected struct KSTConfig'),
])
def test_kst_config_failures(config, text):
    raises(ValueError, text, hexlorin.kst, [1.0, 2.0, 3.0], config)


def test_kst_arguments():
    raises(ValueError, "prices must not be empty", hexlorin.kst, [], {"sma2Period": 0})
    e = raises(ValueError, "could not convert string to float: 'a'", hexlorin.kst, "a")
    assert e.__notes__ == ["while processing 'prices'"]
    with pytest.raises(TypeError):
        hexlorin.kst([1.0], None, None)
    values = prices(100, 5)
    check_kst(hexlorin.kst(prices=list(values), config={"roc1Period": None}), kst_ref(values))
