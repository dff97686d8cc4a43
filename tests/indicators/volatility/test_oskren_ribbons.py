"""Oskren ribbons and the Oskren width percentile.

Results are compared bit for bit with plain loops written here from the definitions (true
range, Wilder's average, EMA, band formulas, a brute-force percentile over each window); they
share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import hlc_bars as bars

NAN = float("nan")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
RIBBON_KEYS = ["mid_lower", "mid_upper", "midline", "r1", "r2", "r3", "s1", "s2", "s3"]


def small_integer_bars(n, seed):
    """Closes of -3 ... 3 (zeros and negatives included) with highs and lows 0 to 2 away: with
    period 1 the midline is the close, so widths repeat often, are NaN at every zero close and
    are taken against |close| below zero."""
    rng = np.random.default_rng(seed)
    closes = rng.integers(-3, 4, n).astype(float)
    return closes + rng.integers(0, 3, n), closes - rng.integers(0, 3, n), closes


def true_range(h, l, c):
    return [h[0] - l[0]] + [max(h[i] - l[i], max(h[i] - c[i - 1], 0.0), max(c[i - 1] - l[i], 0.0))
                            for i in range(1, len(h))]


def ribbons_ref(h, l, c, period=20, atr_period=14, k1=1.5, k2=2.5, k3=3.5):
    h, l, c = list(h), list(l), list(c)
    mid = reference.ema(c, period)
    atr = reference.wilder(true_range(h, l, c), atr_period)
    out = {key: [NAN] * len(c) for key in RIBBON_KEYS}
    out["midline"] = mid
    for j, (m, a) in enumerate(zip(mid, atr)):
        if math.isnan(m) or math.isnan(a):
            continue
        r1, s1 = m + k1 * a, m - k1 * a
        out["r1"][j], out["s1"][j] = r1, s1
        out["r2"][j], out["s2"][j] = m + k2 * a, m - k2 * a
        out["r3"][j], out["s3"][j] = m + k3 * a, m - k3 * a
        out["mid_upper"][j], out["mid_lower"][j] = (r1 + m) * 0.5, (m + s1) * 0.5
    return out


def widths_ref(h, l, c, period, atr_period, k1):
    b = ribbons_ref(h, l, c, period, atr_period, k1)
    return [(r - s) / abs(m) * 100 if not (math.isnan(m) or math.isnan(r) or math.isnan(s)) and m != 0 else NAN
            for m, r, s in zip(b["midline"], b["r1"], b["s1"])]


def owp_ref(h, l, c, period=20, atr_period=14, k1=1.5, lookback=100):
    """Each width counted against the whole window before it (NaN widths left out)."""
    w = np.array(widths_ref(h, l, c, period, atr_period, k1))
    out = [NAN] * len(w)
    for k in range(lookback, len(w)):
        window = w[k - lookback:k]
        valid = int((~np.isnan(window)).sum())
        if not math.isnan(w[k]) and valid:
            out[k] = int((window <= w[k]).sum()) / valid * 100
    return out


# ---------------------------------------------------------------- ribbons

@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"period": 5, "atr_period": 3, "s1_mult": 1, "s2_mult": 2, "s3_mult": 0.5},
     {"period": 5, "atr_period": 3, "k1": 1, "k2": 2, "k3": 0.5}),  # integers; s1 wider than s3
    ([3, None, 2, None, 1.25], {"period": 3, "k1": 2, "k3": 1.25}),
    ({"atrPeriod": 1, "s2Mult": 0.1}, {"atr_period": 1, "k2": 0.1}),
    ({"period": 1}, {"period": 1}),
    ({"s1Mult": float("nan"), "s3Mult": float("inf")}, {}),  # non-finite numbers arrive as null
])
def test_ribbons_match_the_band_formulas(config, settings):
    h, l, c = bars(90, 3)
    got = hexlorin.oskren_ribbons(h, l, c, config)
    assert list(got) == RIBBON_KEYS
    expected = ribbons_ref(h, l, c, **settings)
    for key in RIBBON_KEYS:
        identical(got[key], expected[key])


def test_ribbons_default_warm_up_on_thirty_bars():
    h, l, c = bars(30, 5)
    got = hexlorin.oskren_ribbons(h, l, c)
    for key in RIBBON_KEYS:
        assert got[key].shape == (30,)
        assert np.isnan(got[key][:19]).all() and not np.isnan(got[key][19:]).any()
    assert (got["s3"][19:] < got["s2"][19:]).all() and (got["s2"][19:] < got["s1"][19:]).all()
    assert (got["mid_lower"][19:] < got["midline"][19:]).all() and (got["r3"][19:] > got["r2"][19:]).all()


def test_ribbons_period_one_and_periods_beyond_the_input():
    h, l, c = bars(12, 8)
    one = hexlorin.oskren_ribbons(h, l, c, {"period": 1})
    identical(one["midline"], c)
    assert not any(np.isnan(v).any() for v in one.values())
    beyond = hexlorin.oskren_ribbons(h, l, c, {"period": 13})
    assert all(v.dtype == np.float64 and v.shape == (12,) and np.isnan(v).all() for v in beyond.values())
    # The true-range smoothing is a running mean until it reaches its period: bands wherever the midline is.
    long_atr = hexlorin.oskren_ribbons(h, l, c, {"period": 4, "atrPeriod": 4294967295})
    identical(long_atr["r1"], ribbons_ref(h, l, c, period=4, atr_period=4294967295)["r1"])
    assert np.isnan(long_atr["r1"][:3]).all() and not np.isnan(long_atr["r1"][3:]).any()


def test_ribbons_overflowing_bands_come_back_as_nan():
    h, l, c = [1e308, 1.0, 2.0], [-1e308, 0.0, 1.0], [0.0, 0.5, 1.5]  # first true range overflows
    got = hexlorin.oskren_ribbons(h, l, c, {"period": 1, "atrPeriod": 1})
    for key, values in ribbons_ref(h, l, c, period=1, atr_period=1).items():
        assert np.isinf(values[0]) == (key != "midline")
        identical(got[key], np.where(np.isinf(values), NAN, values))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"atr_period": 0}, PERIOD_ZERO),
    ([0, None, None, None, None], PERIOD_ZERO),
    ({"s1Mult": 0}, "OskrenRibbons multipliers must be > 0"),
    ({"s3_mult": -0.5}, "OskrenRibbons multipliers must be > 0"),
    ({"lookback": 5}, "invalid config: unknown field `lookback`, expected one of `period`, `atrPeriod`, `s1Mult`, "
                      "`s2Mult`, `s3Mult`"),
    ([1, 2, 3, 4], "invalid config: invalid length 4, expected struct OskrenRibbonsConfig with 5 elements"),
    ([1, 2, 3, 4, 5, 6], "invalid config: invalid length 6, expected fewer elements in array"),
    ({"s2Mult": "2"}, 'invalid config: invalid type: string "2", expected f64'),
    ({"period": 2.0}, "invalid config: invalid type: floating point `2.0`, expected u32"),
    ({"atrPeriod": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    (3, "invalid config: invalid type: integer `3`, expected struct OskrenRibbonsConfig"),
])
def test_ribbons_failures(config, text):
    h, l, c = bars(20, 1)
    raises(ValueError, text, hexlorin.oskren_ribbons, h, l, c, config)


# ---------------------------------------------------------------- width percentile

@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({"lookback": 1}, {"lookback": 1}),
    ({"period": 5, "atr_period": 3, "s1_mult": 2, "lookback": 7}, {"period": 5, "atr_period": 3, "k1": 2,
                                                                  "lookback": 7}),
    ([3, 30, 0.25, 40], {"period": 3, "atr_period": 30, "k1": 0.25, "lookback": 40}),
    ({"lookback": 2048, "period": 2}, {"lookback": 2048, "period": 2}),
    ({"lookback": 2049, "period": 2}, {"lookback": 2049, "period": 2}),  # longer windows are counted by rank
])
def test_width_percentile_matches_brute_force_ranking(config, settings):
    h, l, c = bars(2500, 11)
    identical(hexlorin.oskren_width_percentile(h, l, c, config), owp_ref(h, l, c, **settings))


@pytest.mark.parametrize("lookback", [1, 6, 2048, 2049, 2300])
def test_width_percentile_with_ties_zero_and_negative_midlines(lookback):
    h, l, c = small_integer_bars(2600, lookback)
    config = {"period": 1, "atrPeriod": 1, "lookback": lookback}
    expected = owp_ref(h, l, c, period=1, atr_period=1, lookback=lookback)
    assert sum(math.isnan(x) for x in expected[lookback:]) > 20  # zero closes
    identical(hexlorin.owp(h, l, c, config), expected)


def test_width_percentile_first_value_at_the_larger_of_lookback_and_period():
    h, l, c = bars(130, 2)
    got = hexlorin.owp(h, l, c, None)
    assert np.isnan(got[:100]).all() and not np.isnan(got[100:]).any()
    got = hexlorin.owp(h, l, c, {"period": 30, "lookback": 10})
    assert np.isnan(got[:30]).all() and not np.isnan(got[30:]).any()
    assert np.isnan(hexlorin.owp(h[:100], l[:100], c[:100], None)).all()  # fewer bars than lookback + 1
    assert np.isnan(hexlorin.owp(h, l, c, {"lookback": 4294967295})).all()


def test_width_percentile_worked_shapes():
    flat = [7.0] * 30  # widths 0 from bar 4 on: every value 100
    identical(hexlorin.owp(flat, flat, flat, {"period": 5, "lookback": 3}), [NAN] * 5 + [100.0] * 25)
    spread = np.cumsum(np.arange(1.0, 41.0))  # strictly growing ranges about a constant close
    closes = np.full(40, 100.0)
    widening = hexlorin.owp(closes + spread, closes - spread, closes, {"period": 3, "atrPeriod": 3, "lookback": 4})
    identical(widening, [NAN] * 4 + [100.0] * 36)
    narrowing = hexlorin.owp(closes + spread[::-1], closes - spread[::-1], closes,
                             {"period": 3, "atrPeriod": 3, "lookback": 4})
    identical(narrowing, [NAN] * 4 + [0.0] * 36)
    zeros = [0.0] * 20  # midline 0: no width anywhere
    identical(hexlorin.owp([1.0] * 20, [-1.0] * 20, zeros, {"period": 2, "lookback": 1}), [NAN] * 20)


def test_owp_requires_config_and_matches_the_full_name():
    h, l, c = bars(150, 4)
    raises(TypeError, "owp() missing 1 required positional argument: 'config'", hexlorin.owp, h, l, c)
    default = hexlorin.oskren_width_percentile(h, l, c)
    identical(hexlorin.owp(h, l, c, None), default)
    identical(hexlorin.owp(closes=c, lows=l, highs=h, config={"s1Mult": float("nan")}), default)
    identical(hexlorin.oskren_width_percentile(h, l, c, config={"lookback": 9}),
              hexlorin.owp(h, l, c, [None, None, None, 9]))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"atrPeriod": 0}, PERIOD_ZERO),
    ({"lookback": 0}, PERIOD_ZERO),
    ([None, None, None, 0], PERIOD_ZERO),
    ({"s1_mult": 0}, "OskrenWidthPercentile s1_mult must be finite and > 0"),
    ({"s1Mult": -2.5}, "OskrenWidthPercentile s1_mult must be finite and > 0"),
    ({"s2Mult": 2}, "invalid config: unknown field `s2Mult`, expected one of `period`, `atrPeriod`, `s1Mult`, "
                    "`lookback`"),
    ([1, 2, 3], "invalid config: invalid length 3, expected struct OskrenWidthPercentileConfig with 4 elements"),
    ([1, 2, 3, 4, 5], "invalid config: invalid length 5, expected fewer elements in array"),
    ({"lookback": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
])
@pytest.mark.parametrize("fn", ["oskren_width_percentile", "owp"])
def test_width_percentile_failures(fn, config, text):
    h, l, c = bars(20, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


# ---------------------------------------------------------------- shared by the three functions

@pytest.mark.parametrize("fn", ["oskren_ribbons", "oskren_width_percentile", "owp"])
def test_validation_and_check_order(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 20
    bad_config = {"nope": 1}
    raises(ValueError, "highs must not be empty", fn, [], good, good, bad_config)
    raises(ValueError, "lows has length 19, expected 20", fn, good, good[1:], good, bad_config)
    raises(ValueError, "closes must not be empty", fn, good, good, [], bad_config)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, good, ["x"], None)
    assert e.__notes__ == ["while processing 'closes'"]
    e = raises(ValueError, "dict keys must be strings", fn, [], good, good, {1: 2})  # converted before the checks
    assert e.__notes__ == ["while processing 'config'"]
    # A NaN or infinity anywhere wins over every setting the library checks after it.
    for position in range(3):
        arrays = [list(good), list(good), list(good)]
        arrays[position][7] = [NAN, math.inf, -math.inf][position]
        raises(ValueError, NON_FINITE, fn, *arrays, {"period": 0, "s1Mult": -1})
    raises(ValueError, NON_FINITE, fn, good, good, [1.0, None] + good[2:], None)
