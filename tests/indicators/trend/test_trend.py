"""ALMA, HMA, KAMA, linear regression, VWMA, chained averages, mass index and APO.

Every computed result is compared with a plain loop written here from the definition of the
indicator. The loops add, multiply and divide in the order the computations are defined in
(running sums add the entering value before subtracting the leaving one; window sums add from
0.0, oldest value first), so the results must agree bit for bit. The loops share no code with
the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


# ---------------------------------------------------------------- reference formulas

add_in_order = reference.add_in_order
sma_ref, ema_ref, wma_ref, moving_sum_ref = reference.sma, reference.ema, reference.wma, reference.moving_sum


def from_first_number(f, x, p):
    first = next((i for i, y in enumerate(x) if not math.isnan(y)), None)
    if first is None:
        return [NAN] * len(x)
    return [NAN] * first + f(x[first:], p)


def triple_ema_ref(v, p):
    e1 = ema_ref(v, p)
    e2 = from_first_number(ema_ref, e1, p)
    e3 = from_first_number(ema_ref, e2, p)
    return e1, e2, e3


def dema_ref(v, p):
    e1 = ema_ref(v, p)
    e2 = from_first_number(ema_ref, e1, p)
    return [NAN if math.isnan(b) else 2 * a - b for a, b in zip(e1, e2)]


def tema_ref(v, p):
    e1, e2, e3 = triple_ema_ref(v, p)
    return [(3 * a - 3 * b) + c for a, b, c in zip(e1, e2, e3)]


def tma_ref(v, p):
    return sma_ref(sma_ref(v, p // 2 + 1), p - p // 2)


def trix_ref(v, p):
    e3 = triple_ema_ref(v, p)[2]
    out = [NAN] * len(v)
    for i in range(1, len(v)):
        if not (math.isnan(e3[i]) or math.isnan(e3[i - 1])):
            out[i] = 0.0 if e3[i - 1] == 0 else (e3[i] - e3[i - 1]) / e3[i - 1]
    return out


def mass_index_ref(highs, lows, q, m):
    r = [h - l for h, l in zip(highs, lows)]
    e1 = ema_ref(r, q)
    e2 = from_first_number(ema_ref, e1, q)
    ratio = [NAN if math.isnan(b) else (0.0 if b == 0 else a / b) for a, b in zip(e1, e2)]
    return from_first_number(moving_sum_ref, ratio, m)


def apo_ref(v, f, s):
    return [NAN if math.isnan(b) else a - b for a, b in zip(ema_ref(v, f), ema_ref(v, s))]


def hma_ref(v, p):
    half = wma_ref(v, p // 2)
    full = wma_ref(v, p)
    combined = [NAN if math.isnan(a) or math.isnan(b) else 2 * a - b for a, b in zip(half, full)]
    return wma_ref(combined, math.isqrt(p))


def alma_ref(v, period=9, offset=0.85, sigma=6.0):
    n, p = len(v), period
    out = [NAN] * n
    if n < p:
        return out
    centre = offset * (p - 1)
    width = p / sigma
    d = (width + width) * width
    w = [math.exp((-(k - centre)) * (k - centre) / d) for k in range(p)]
    total = add_in_order(w)
    w = [x / total for x in w]
    for t in range(p - 1, n):
        out[t] = add_in_order(w[k] * v[t - p + 1 + k] for k in range(p))
    return out


def kama_ref(v, period=10, fast=2, slow=30):
    n, p = len(v), period
    out = [NAN] * n
    if n <= p:
        return out
    k = add_in_order(v[1:p + 1]) / p  # positions 1 ... p
    out[p] = k
    fast_sc, slow_sc = 2 / (fast + 1), 2 / (slow + 1)
    for i in range(p + 1, n):
        path = add_in_order(abs(v[j] - v[j - 1]) for j in range(i - p + 1, i + 1))
        er = abs(v[i] - v[i - p]) / path if path != 0 else 0.0
        c = er * (fast_sc - slow_sc) + slow_sc
        k = k + (v[i] - k) * (c * c)
        out[i] = k
    return out


def linreg_ref(v, period=14, offset=0):
    # least squares over x = p-1 ... 0 (newest value at x = 0), read at x = p-1-offset
    n, p = len(v), period
    out = [NAN] * n
    for t in range(p - 1, n):
        sx = sy = sxy = sxx = 0.0
        for k in range(p):
            x, y = float(p - 1 - k), v[t - p + 1 + k]
            sx, sy, sxy, sxx = sx + x, sy + y, sxy + x * y, sxx + x * x
        d = sxx * p - sx * sx
        if abs(d) > 1e-10:
            b = (sxy * p - sy * sx) / d
            a = (sy - sx * b) / p
            out[t] = a + b * (p - 1 - offset)
    return out


def vwma_ref(closes, volumes, p=20):
    num = moving_sum_ref([c * w for c, w in zip(closes, volumes)], p)
    den = moving_sum_ref(volumes, p)
    out = []
    for i in range(len(closes)):
        window = volumes[max(0, i - p + 1):i + 1] if p else []
        all_zero = not any(window)  # no running-sum residue stands in for a zero volume sum
        out.append(0.0 if all_zero or den[i] == 0 else num[i] / den[i])
    return out


def assert_exact(got, expected):
    assert isinstance(got, np.ndarray) and got.dtype == np.float64 and got.ndim == 1
    np.testing.assert_array_equal(got, np.asarray(expected, dtype=float))


def assert_matches(got, expected, rtol=1e-9):
    # for values worked out by hand along another road than the computation's
    assert isinstance(got, np.ndarray) and got.dtype == np.float64 and got.ndim == 1
    np.testing.assert_allclose(got, np.asarray(expected, dtype=float), rtol=rtol, atol=1e-9, equal_nan=True)


@pytest.fixture(scope="module")
def prices():
    rng = np.random.default_rng(5)
    return 100 + np.cumsum(rng.normal(0, 1, 120))


@pytest.fixture(scope="module")
def bars():
    rng = np.random.default_rng(7)
    mid = 50 + np.cumsum(rng.normal(0, 1, 150))
    spread = rng.uniform(0.1, 3.0, 150)
    return mid + spread / 2, mid - spread / 2, rng.uniform(0, 1000, 150)


# ---------------------------------------------------------------- agreement on random data

PERIOD_CASES = [
    ("hma", hma_ref, [2, 3, 4, 9, 16, 40, 119]),
    ("dema", dema_ref, [1, 2, 5, 12, 60, 61, 200]),
    ("tema", tema_ref, [1, 2, 3, 7, 40, 41]),
    ("tma", tma_ref, [1, 2, 3, 4, 5, 11, 120, 121]),
    ("trix", trix_ref, [1, 2, 4, 9, 40, 41]),
]


@pytest.mark.parametrize("name,ref,periods", PERIOD_CASES, ids=[c[0] for c in PERIOD_CASES])
def test_period_functions_match_definition(prices, name, ref, periods):
    fn = getattr(hexlorin, name)
    for p in periods:
        assert_exact(fn(prices, p), ref(prices.tolist(), p))


DEFAULT_CASES = [
    ("hma", lambda v: hma_ref(v, 16)),
    ("dema", lambda v: dema_ref(v, 12)),
    ("tema", lambda v: tema_ref(v, 2)),
    ("tma", lambda v: tma_ref(v, 4)),
    ("trix", lambda v: trix_ref(v, 4)),
    ("absolute_price_oscillator", lambda v: apo_ref(v, 14, 30)),
    ("alma", alma_ref),
    ("kama", kama_ref),
    ("linreg", linreg_ref),
]


@pytest.mark.parametrize("name,ref", DEFAULT_CASES, ids=[c[0] for c in DEFAULT_CASES])
def test_defaults(prices, name, ref):
    fn = getattr(hexlorin, name)
    expected = ref(prices.tolist())
    assert_exact(fn(prices), expected)
    assert_exact(fn(prices, None), expected)
    assert_exact(fn(prices.tolist()), expected)  # a list takes the sequence route


@pytest.mark.parametrize("fast,slow", [(14, 30), (3, 10), (10, 3), (1, 5), (7, 7), (30, 200)])
def test_apo_matches_definition(prices, fast, slow):
    got = hexlorin.absolute_price_oscillator(prices, fast, slow)
    assert_exact(got, apo_ref(prices.tolist(), fast, slow))
    assert_exact(hexlorin.absolute_price_oscillator(closes=prices, slow_period=slow, fast_period=fast), got)


@pytest.mark.parametrize("q,m", [(9, 25), (1, 5), (3, 0), (5, 1), (9, 200), (80, 25)])
def test_mass_index_matches_definition(bars, q, m):
    highs, lows, _ = bars
    got = hexlorin.mass_index(highs, lows, q, m)
    assert_exact(got, mass_index_ref(highs.tolist(), lows.tolist(), q, m))


@pytest.mark.parametrize("holes", [{0: NAN}, {40: NAN}, {12: NAN, 13: math.inf}, {70: math.inf}, {5: -math.inf}])
@pytest.mark.parametrize("q,m", [(9, 25), (3, 0), (2, 1), (9, 400)])
def test_mass_index_non_finite_ranges(bars, holes, q, m):
    # The one-pass chain keeps each stage's NaN rules: a NaN first range leaves everything NaN,
    # a later one sticks from where it enters, an infinity gives inf - inf once it leaves.
    highs, lows, _ = bars
    highs = highs.copy()
    for i, v in holes.items():
        highs[i] = v
    assert_exact(hexlorin.mass_index(highs, lows, q, m), mass_index_ref(highs.tolist(), lows.tolist(), q, m))


def test_mass_index_defaults(bars):
    highs, lows, _ = bars
    assert_exact(hexlorin.mass_index(highs, lows), mass_index_ref(highs.tolist(), lows.tolist(), 9, 25))


@pytest.mark.parametrize("p", [0, 1, 2, 5, 20, 149, 150, 400])
def test_vwma_matches_definition(bars, p):
    closes, _, volumes = bars
    assert_exact(hexlorin.vwma(closes, volumes, p), vwma_ref(closes.tolist(), volumes.tolist(), p))


def test_vwma_default_period(bars):
    closes, _, volumes = bars
    assert_exact(hexlorin.vwma(closes, volumes), vwma_ref(closes.tolist(), volumes.tolist(), 20))


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 5, "offset": 0.0}, {"period": 20, "offset": 1.0, "sigma": 3.0},
    {"period": 9, "offset": 0.5, "sigma": -6.0}, {"period": 120}, {"period": 121},
])
def test_alma_matches_definition(prices, cfg):
    assert_exact(hexlorin.alma(prices, cfg), alma_ref(prices.tolist(), **cfg))


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 3, "fast": 5, "slow": 10}, {"period": 10, "fast": 30, "slow": 2},
    {"period": 119}, {"period": 120},
])
def test_kama_matches_definition(prices, cfg):
    assert_exact(hexlorin.kama(prices, cfg), kama_ref(prices.tolist(), **cfg))


@pytest.mark.parametrize("cfg", [
    {"period": 1}, {"period": 2}, {"period": 5, "offset": 2}, {"period": 14, "offset": 13},
    {"period": 30, "offset": 7}, {"period": 120}, {"period": 121},
])
def test_linreg_matches_definition(prices, cfg):
    assert_exact(hexlorin.linreg(prices, cfg), linreg_ref(prices.tolist(), **cfg))


@pytest.mark.parametrize("name,config,ref", [
    ("linreg", {"period": 14, "offset": 3}, lambda v: linreg_ref(v, 14, 3)),
    ("alma", {"period": 33}, lambda v: alma_ref(v, 33)),
    ("kama", {"period": 33}, lambda v: kama_ref(v, 33)),
], ids=["linreg", "alma", "kama"])
def test_long_series_across_summing_blocks(name, config, ref):
    # windows are summed side by side in blocks; more windows than one block holds
    v = 100 + np.cumsum(np.random.default_rng(17).normal(0, 1, 4500))
    assert_exact(getattr(hexlorin, name)(v, config), ref(v.tolist()))


# ---------------------------------------------------------------- values that can be worked by hand

@pytest.mark.parametrize("call,first", [
    (lambda v: hexlorin.dema(v, 3), 4),     # 2p - 2
    (lambda v: hexlorin.tema(v, 3), 6),     # 3p - 3
    (lambda v: hexlorin.tema(v), 3),        # default period 2
    (lambda v: hexlorin.trix(v, 3), 7),     # 3p - 2
    (lambda v: hexlorin.tma(v, 5), 4),      # p - 1
    (lambda v: hexlorin.hma(v, 9), 10),     # p + floor(sqrt(p)) - 2
    (lambda v: hexlorin.absolute_price_oscillator(v, 3, 6), 5),  # max(f, s) - 1
    (lambda v: hexlorin.kama(v, {"period": 4}), 4),
    (lambda v: hexlorin.mass_index(v + 1, v, 4, 3), 6),  # 2q - 2
])
def test_first_number_positions(call, first):
    got = call(np.arange(1.0, 13.0))
    assert np.isnan(got[:first]).all() and not np.isnan(got[first:]).any()


def test_series_of_ones_stays_exactly_one():
    ones = np.ones(60)
    for got, first in [
        (hexlorin.hma(ones, 16), 18),
        (hexlorin.kama(ones), 10),
        (hexlorin.tma(ones, 7), 6),
    ]:
        assert np.isnan(got[:first]).all()
        assert (got[first:] == 1.0).all()


def test_period_one_returns_input():
    v = np.array([3.5, -1.25, 8.0, 2.0])
    for fn in (hexlorin.dema, hexlorin.tema):
        assert fn(v, 1).tolist() == v.tolist()
    assert hexlorin.alma(v, {"period": 1}).tolist() == v.tolist()
    assert np.isnan(hexlorin.linreg(v, {"period": 1})).all()


def test_hma_period_three_weights_oldest_most():
    v = [4.0, 1.0, 7.0, 2.0, 9.0]
    expected = [NAN, NAN] + [2 * v[i] - (3 * v[i - 2] + 2 * v[i - 1] + v[i]) / 6 for i in range(2, 5)]
    assert_exact(hexlorin.hma(v, 3), expected)


def test_alma_zero_sigma_is_simple_average(prices):
    assert_matches(hexlorin.alma(prices, {"period": 6, "sigma": 0.0}), sma_ref(prices.tolist(), 6), rtol=1e-12)


def test_alma_underflowing_bell_gives_nan(prices):
    # every weight underflows to 0, so their sum is 0 and each normalised weight NaN
    got = hexlorin.alma(prices, {"sigma": 1e6})
    assert np.isnan(got).all()


def test_mass_index_unit_range():
    got = hexlorin.mass_index(np.full(50, 2.0), np.full(50, 1.0))
    assert np.isnan(got[:16]).all()
    assert got[16:41].tolist() == [float(k) for k in range(1, 26)]
    assert (got[41:] == 25.0).all()


def test_mass_index_flat_range_and_zero_window():
    flat = np.full(20, 3.0)
    got = hexlorin.mass_index(flat, flat, 4)
    assert np.isnan(got[:6]).all() and (got[6:] == 0.0).all()
    got = hexlorin.mass_index(flat + 1, flat, 4, 0)
    assert np.isnan(got[:6]).all() and (got[6:] == 0.0).all()


def test_mass_index_accepts_non_finite_ranges():
    highs = np.full(30, 2.0)
    lows = np.full(30, 1.0)
    early = highs.copy()
    early[1] = NAN
    assert np.isnan(hexlorin.mass_index(early, lows, 3, 4)).all()
    late = highs.copy()
    late[12] = INF
    got = hexlorin.mass_index(late, lows, 3, 4)
    assert not np.isnan(got[4:12]).any() and np.isnan(got[12:]).all()


def test_trix_zero_previous_triple_ema_gives_zero():
    got = hexlorin.trix([0.0, 0.0, 0.0, 5.0], 1)
    assert np.isnan(got[0])
    assert got[1:].tolist() == [0.0, 0.0, 0.0]


def test_apo_equal_periods_and_short_input():
    v = np.arange(1.0, 41.0) ** 1.5
    got = hexlorin.absolute_price_oscillator(v, 6, 6)
    assert np.isnan(got[:5]).all() and (got[5:] == 0.0).all()
    assert np.isnan(hexlorin.absolute_price_oscillator(v[:29])).all()


@pytest.mark.parametrize("where", [0, 3])
def test_apo_nan_in_the_first_windows_spoils_both_averages(prices, where):
    v = prices[:80].copy()
    v[where] = NAN
    got = hexlorin.absolute_price_oscillator(v, 3, 8)
    assert_exact(got, apo_ref(v.tolist(), 3, 8))
    assert np.isnan(got).all()


def test_apo_carries_non_finite_values():
    v = np.arange(1.0, 21.0)
    v[12] = NAN
    got = hexlorin.absolute_price_oscillator(v, 2, 4)
    assert not np.isnan(got[3:12]).any() and np.isnan(got[12:]).all()


def test_kama_straight_line_uses_fast_constant():
    v = np.arange(30.0)
    got = hexlorin.kama(v, {"period": 4})
    assert got[4] == 2.5  # mean of positions 1 ... 4
    k = 2.5
    for i in range(5, 30):
        k = k + (i - k) * (2 / 3) ** 2
        assert got[i] == pytest.approx(k, rel=1e-14)


# ---------------------------------------------------------------- mended faults

@pytest.mark.parametrize("offset,ahead", [(4, 0), (6, 2), (10, 6), (4294967295, 4294967291)])
def test_linreg_offset_beyond_window_extrapolates(offset, ahead):
    # values on a straight line: the fit is exact, so offset p-1+k reports the line k bars
    # past the newest bar of the window
    v = 3.0 + 2.0 * np.arange(12)
    got = hexlorin.linreg(v, {"period": 5, "offset": offset})
    expected = [NAN] * 4 + [3.0 + 2.0 * (t + ahead) for t in range(4, 12)]
    assert_matches(got, expected, rtol=1e-9 if offset < 100 else 1e-6)


def test_linreg_large_offset_on_random_data(prices):
    cfg = {"period": 10, "offset": 25}
    assert_exact(hexlorin.linreg(prices, cfg), linreg_ref(prices.tolist(), **cfg))


def test_linreg_straight_line_positions():
    v = 3.0 + 2.0 * np.arange(10)
    for offset, shift in [(0, -4), (2, -2), (4, 0)]:
        got = hexlorin.linreg(v, [5, offset])
        assert_matches(got, [NAN] * 4 + [v[t] + 2.0 * shift for t in range(4, 10)], rtol=1e-12)


def test_vwma_zero_volume_windows_after_fractional_volumes():
    closes = [10.6, 10.5, 10.8, 10.5, 10.6, 9.7]
    volumes = [1, 1, 0.2, 0, 0, 0]
    got = hexlorin.vwma(closes, volumes, 2)
    assert got[4] == 0.0 and got[5] == 0.0
    assert_exact(got, vwma_ref(closes, volumes, 2))


@pytest.mark.parametrize("closes,volumes,p,expected", [
    ([1.0, 2.0, 3.0], [0.0, 0.0, 0.0], 2, [0.0, 0.0, 0.0]),
    ([1.0, 2.0, 3.0], [1.0, 2.0, 3.0], 0, [0.0, 0.0, 0.0]),
    ([4.0, 2.0, 3.0], [2.0, 0.0, 5.0], 1, [4.0, 0.0, 3.0]),
    ([4.0, 2.0, 3.0, 7.0], [2.0, -2.0, 1.0, 1.0], 2, [4.0, 0.0, 1.0, 5.0]),
    ([4.0, 2.0, 3.0], [1.0, 1.0, 1.0], 9, [4.0, 3.0, 3.0]),
])
def test_vwma_small_cases(closes, volumes, p, expected):
    assert hexlorin.vwma(closes, volumes, p).tolist() == expected


def test_vwma_overflow_of_finite_input_is_no_failure():
    closes, volumes = [1e308, 1e308, 1.0, 2.0], [10.0, 10.0, 1.0, 1.0]
    assert_exact(hexlorin.vwma(closes, volumes, 2), vwma_ref(closes, volumes, 2))


# ---------------------------------------------------------------- failures

FAILURES = [
    (lambda: hexlorin.hma([]), "values must not be empty"),
    (lambda: hexlorin.hma([1.0, 2.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.hma([1.0, 2.0], 1), PERIOD_ZERO),
    (lambda: hexlorin.hma([NAN, 2.0], 1), PERIOD_ZERO),
    (lambda: hexlorin.hma([1.0, INF], 2), NON_FINITE),
    (lambda: hexlorin.alma([]), "values must not be empty"),
    (lambda: hexlorin.alma([], [0, "x"]), "values must not be empty"),
    (lambda: hexlorin.alma([NAN], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.alma([1.0, NAN]), NON_FINITE),
    (lambda: hexlorin.kama([]), "values must not be empty"),
    (lambda: hexlorin.kama([1.0], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.kama([1.0], {"fast": 0}), PERIOD_ZERO),
    (lambda: hexlorin.kama([NAN], [None, None, 0]), PERIOD_ZERO),
    (lambda: hexlorin.kama([1.0, -INF]), NON_FINITE),
    (lambda: hexlorin.linreg([]), "values must not be empty"),
    (lambda: hexlorin.linreg([INF], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.linreg([2.0, NAN]), NON_FINITE),
    (lambda: hexlorin.vwma([], [1.0]), "closes must not be empty"),
    (lambda: hexlorin.vwma([1.0], []), "volumes must not be empty"),
    (lambda: hexlorin.vwma([1.0, 2.0, 3.0], [1.0, 2.0]), "volumes has length 2, expected 3"),
    (lambda: hexlorin.vwma([1.0, 2.0], [1.0, NAN]), NON_FINITE),
    (lambda: hexlorin.vwma([INF, 2.0], [1.0, 1.0], 0), NON_FINITE),
    (lambda: hexlorin.vwma([1.0, -INF, 2.0], [1.0, 0.0, 1.0], 1), NON_FINITE),
    (lambda: hexlorin.mass_index([], [1.0]), "highs must not be empty"),
    (lambda: hexlorin.mass_index([1.0, 2.0], [1.0]), "lows has length 1, expected 2"),
    (lambda: hexlorin.mass_index([1.0], [1.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.absolute_price_oscillator([]), "closes must not be empty"),
    (lambda: hexlorin.absolute_price_oscillator([1.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.absolute_price_oscillator([1.0], None, 0), PERIOD_ZERO),
] + [
    case
    for name in ("dema", "tema", "tma", "trix")
    for case in [
        (lambda name=name: getattr(hexlorin, name)([]), "values must not be empty"),
        (lambda name=name: getattr(hexlorin, name)([NAN], 0), PERIOD_ZERO),
        (lambda name=name: getattr(hexlorin, name)([1.0, INF], 1), NON_FINITE),
    ]
]


@pytest.mark.parametrize("call,text", FAILURES)
def test_failure_texts(call, text):
    with pytest.raises(ValueError) as info:
        call()
    assert str(info.value) == text


@pytest.mark.parametrize("call,exc,name", [
    (lambda: hexlorin.hma([1.0, 2.0], 2.0), TypeError, "period"),
    (lambda: hexlorin.vwma([1.0], [1.0], -1), OverflowError, "period"),
    (lambda: hexlorin.mass_index([1.0], [1.0], 9, 2 ** 32), OverflowError, "mi_period"),
    (lambda: hexlorin.absolute_price_oscillator([1.0], 1.5, -1), TypeError, "fast_period"),
    (lambda: hexlorin.tema([[1.0, 2.0]]), TypeError, "values"),
    (lambda: hexlorin.vwma([1.0], "abc"), ValueError, "volumes"),
    # the configuration is converted before the emptiness check
    (lambda: hexlorin.kama([], object()), ValueError, "config"),
])
def test_argument_conversion_notes(call, exc, name):
    with pytest.raises(exc) as info:
        call()
    assert info.value.__notes__ == [f"while processing '{name}'"]


def test_signatures():
    expected = {
        "absolute_price_oscillator": "(closes, fast_period=None, slow_period=None)",
        "alma": "(values, config=None)",
        "dema": "(values, period=None)",
        "hma": "(values, period=None)",
        "kama": "(values, config=None)",
        "linreg": "(values, config=None)",
        "mass_index": "(highs, lows, ema_period=None, mi_period=None)",
        "tema": "(values, period=None)",
        "tma": "(values, period=None)",
        "trix": "(values, period=None)",
        "vwma": "(closes, volumes, period=None)",
    }
    for name, sig in expected.items():
        assert getattr(hexlorin, name).__text_signature__ == sig


# ---------------------------------------------------------------- configuration records

CONFIG_RECORDS = [
    ("alma", "ALMAConfig", ["period", "offset", "sigma"], [9, 0.85, 6.0]),
    ("kama", "KAMAConfig", ["period", "fast", "slow"], [10, 2, 30]),
    ("linreg", "LinRegConfig", ["period", "offset"], [14, 0]),
]
RECORD_IDS = [r[0] for r in CONFIG_RECORDS]


def _invalid(fn, values, config):
    with pytest.raises(ValueError) as info:
        fn(values, config)
    return str(info.value)


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_config_forms_of_the_defaults_agree(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    expected = fn(prices)
    for config in [
        {}, dict(zip(keys, defaults)), defaults, [None] * len(keys), {k: None for k in keys},
        tuple(defaults),
    ]:
        assert_exact(fn(prices, config), expected)
    assert_exact(fn(prices, config=defaults), expected)


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_positional_config_fills_fields_in_order(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    changed = [5] + [None] * (len(keys) - 1)
    assert_exact(fn(prices, changed), fn(prices, {"period": 5}))
    last = [None] * (len(keys) - 1) + [3]
    assert_exact(fn(prices, last), fn(prices, {keys[-1]: 3}))


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_config_reading_failures(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    n = len(keys)
    listed = (" or ".join(f"`{k}`" for k in keys) if n == 2
              else "one of " + ", ".join(f"`{k}`" for k in keys))
    cases = [
        (defaults[:-1], f"invalid length {n - 1}, expected struct {record} with {n} elements"),
        ([], f"invalid length 0, expected struct {record} with {n} elements"),
        (defaults + ["x"], f"invalid length {n + 1}, expected fewer elements in array"),
        ({"Period": 9}, f"unknown field `Period`, expected {listed}"),
        ({"period": "9", "zz": 1}, "invalid type: string \"9\", expected u32"),
        ({"period": 9.0}, "invalid type: floating point `9.0`, expected u32"),
        ({"period": -1}, "invalid value: integer `-1`, expected u32"),
        ({"period": 2 ** 32}, "invalid value: integer `4294967296`, expected u32"),
        ([True], "invalid type: boolean `true`, expected u32"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        ("x", f"invalid type: string \"x\", expected struct {record}"),
        (NAN, f"invalid type: null, expected struct {record}"),
    ]
    for config, message in cases:
        assert _invalid(fn, prices, config) == "invalid config: " + message


@pytest.mark.parametrize("name,config,message", [
    ("alma", {"offset": "0.5"}, "invalid type: string \"0.5\", expected f64"),
    ("alma", [9, 0.85, [6]], "invalid type: sequence, expected f64"),
    ("kama", {"slow": {}}, "invalid type: map, expected u32"),
    ("linreg", [14, 1.5], "invalid type: floating point `1.5`, expected u32"),
])
def test_config_field_kinds(prices, name, config, message):
    assert _invalid(getattr(hexlorin, name), prices, config) == "invalid config: " + message


def test_alma_float_fields_take_integers(prices):
    assert_exact(hexlorin.alma(prices, {"offset": 1, "sigma": 3}), hexlorin.alma(prices, {"offset": 1.0, "sigma": 3.0}))


@pytest.mark.parametrize("name,config", [
    ("alma", {"period": 9, "offset": 0.85, "sigma": 6.0}),
    ("kama", {"period": 10, "fast": 2, "slow": 30}),
    ("linreg", {"period": 14, "offset": 0}),
])
def test_short_input_gives_nan(name, config):
    fn = getattr(hexlorin, name)
    p = config["period"]
    assert np.isnan(fn(np.arange(1.0, p), config)).all()
    got = fn(np.arange(1.0, p + 1), config)
    if name == "kama":
        assert np.isnan(got).all()  # KAMA needs more values than its period
    else:
        assert np.isnan(got[:-1]).all() and not np.isnan(got[-1])
