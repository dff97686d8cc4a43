"""ADX, Aroon, CCI, balance of power, typical price, Chande forecast, vortex, parabolic SAR,
SuperTrend, pivot levels, random index, bars-since and market-trend classification.

Computed results are compared with plain loops written here from the textbook definitions;
they share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import raises

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows, closes (and opens); rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * spread, decimals)
    return opens, highs, lows, closes


def same(actual, expected, rtol=1e-12):
    actual = np.asarray(actual, dtype=float)
    assert actual.dtype == np.float64
    np.testing.assert_allclose(actual, np.asarray(expected, dtype=float), rtol=rtol, atol=1e-9, equal_nan=True)


def notes(e):
    return getattr(e, "__notes__", [])


seq_sum = reference.add_in_order


def largest(*candidates):
    """Largest candidate, NaN candidates passed over; NaN only when all are NaN."""
    best = NAN
    for c in candidates:
        if not math.isnan(c) and (math.isnan(best) or c > best):
            best = c
    return best


wilder, window_extreme = reference.wilder, reference.window_extreme


def runs_unchanged(values):
    out = []
    for i, x in enumerate(values):
        out.append(out[-1] + 1 if i and x == values[i - 1] else 0)
    return out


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


# ---------------------------------------------------------------- validation shared by the series functions

@pytest.mark.parametrize("fn, names", [
    ("adx", ["highs", "lows", "closings"]),
    ("aroon", ["highs", "lows"]),
    ("cci", ["highs", "lows", "closings"]),
    ("balance_of_power", ["opens", "highs", "lows", "closes"]),
    ("typical_price", ["highs", "lows", "closes"]),
    ("vortex", ["highs", "lows", "closings"]),
    ("parabolic_sar", ["highs", "lows", "closings"]),
    ("super_trend", ["highs", "lows", "closes"]),
    ("random_index", ["highs", "lows", "closings"]),
])
def test_series_are_validated_by_name(fn, names):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 20
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] + [good] * (len(names) - 1)))
    raises(ValueError, f"{names[-1]} must not be empty", fn, *([good] * (len(names) - 1) + [[]]))
    raises(ValueError, f"{names[-1]} has length 19, expected 20", fn, *([good] * (len(names) - 1) + [good[1:]]))
    e = raises(ValueError, "could not convert string to float: 'x'", fn, *([good] * (len(names) - 1) + [["x"]]))
    assert notes(e) == [f"while processing '{names[-1]}'"]


# ---------------------------------------------------------------- Aroon

def aroon_ref(h, l, p):
    ups = runs_unchanged(window_extreme(h, p, lambda a, b: a > b))
    downs = runs_unchanged(window_extreme(l, p, lambda a, b: a < b))
    return {"down": [(p - k) / p * 100 for k in downs], "up": [(p - k) / p * 100 for k in ups]}


@pytest.mark.parametrize("p", [1, 2, 3, 7, 25, 200])
def test_aroon_matches_counts_of_unchanged_extremes(p):
    _, h, l, _ = bars(150, 2, decimals=0)  # whole numbers: many repeated extremes
    h[[10, 11, 40]] = NAN
    l[[12, 90]] = NAN
    got = hexlorin.aroon(h, l, {"period": p})
    assert list(got) == ["down", "up"]
    expected = aroon_ref(list(h), list(l), p)
    for key in got:
        same(got[key], expected[key])


def test_aroon_old_extreme_leaving_the_window_restarts_the_count():
    got = hexlorin.aroon([5, 4, 3, 2, 1], [1, 1, 1, 1, 1], [3])
    same(got["up"], [100, 200 / 3, 100 / 3, 100, 100])
    same(got["down"], [100, 200 / 3, 100 / 3, 0, -100 / 3])


def test_aroon_period_zero_is_refused():
    raises(ValueError, PERIOD_ZERO, hexlorin.aroon, [1.0, 2.0], [0.5, 1.0], {"period": 0})


def test_aroon_default_period_is_25():
    h = np.full(60, 3.0)
    same(hexlorin.aroon(h, h)["up"], [(25 - i) / 25 * 100 for i in range(60)])


# ---------------------------------------------------------------- CCI

def cci_ref(h, l, c, p):
    tp = [((a + b) + d) / 3 for a, b, d in zip(h, l, c)]
    out = []
    for i in range(len(tp)):
        if i < p - 1:
            out.append(NAN)
            continue
        window = tp[i - p + 1:i + 1]
        mean = seq_sum(window) / p
        if math.isnan(mean):
            out.append(NAN)
        elif all(x == window[0] for x in window) and math.isfinite(window[0]):
            out.append(0.0)
        else:
            md = seq_sum(abs(x - mean) for x in window) / p
            out.append(0.0 if md == 0 else (tp[i] - mean) / (md * 0.015))
    return out


@pytest.mark.parametrize("p", [1, 2, 5, 20, 100])
def test_cci_matches_mean_deviation_formula(p):
    _, h, l, c = bars(90, 3, decimals=0)
    c[50] = NAN
    got = hexlorin.cci(h, l, c, {"period": p})
    same(got, cci_ref(list(h), list(l), list(c), p))
    assert np.isnan(got[:p - 1]).all()


def test_cci_window_of_equal_typical_prices_is_exactly_zero():
    # A running mean of 0.1, 0.1, 0.1 leaves a residue and would give about -66.67.
    h = [0.1, 0.1, 0.1, 0.1, 0.2]
    got = hexlorin.cci(h, h, h, {"period": 3})
    assert list(got[2:4]) == [0.0, 0.0]
    assert np.isnan(got[:2]).all() and got[4] > 0
    _, h, l, c = bars(30, 4)
    assert (hexlorin.cci(h, l, c, {"period": 1}) == 0).all()


def test_cci_window_recovers_after_nan_and_long_period_gives_nan():
    x = [1.0, 2.0, NAN, 4.0, 5.0, 7.0, 6.0]
    got = hexlorin.cci(x, x, x, [2])
    assert list(np.isnan(got)) == [True, False, True, True, False, False, False]
    assert np.isnan(hexlorin.cci(x, x, x, {"period": 8})).all()


@pytest.mark.parametrize("inf", [INF, -INF])
def test_cci_window_of_infinite_typical_prices_is_nan(inf):
    # The mean is infinite and the mean deviation |inf - inf| is NaN, so the index is NaN;
    # only a window of equal finite prices has a mean deviation of 0.
    x = [1.0, inf, 3.0]
    got = hexlorin.cci(x, x, x, {"period": 1})
    assert got[0] == 0 and np.isnan(got[1]) and got[2] == 0
    x = [inf, inf, 1.0, 2.0]
    got = hexlorin.cci(x, x, x, {"period": 2})
    assert np.isnan(got[:3]).all()
    assert got[3] == (2.0 - 1.5) / (0.5 * 0.015)
    # Equal finite prices whose window sum overflows still give 0.
    big = [5e307] * 5
    assert list(hexlorin.cci(big, big, big, {"period": 4})[3:]) == [0.0, 0.0]


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"window": 3}, "invalid config: unknown field `window`, expected `period`"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
])
def test_cci_failures(config, text):
    raises(ValueError, text, hexlorin.cci, [1.0] * 5, [1.0] * 5, [1.0] * 5, config)


# ---------------------------------------------------------------- balance of power and typical price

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


def test_typical_price_matches_formula_and_refuses_non_finite():
    _, h, l, c = bars(40, 6)
    same(hexlorin.typical_price(h, l, c), [((a + b) + d) / 3 for a, b, d in zip(h, l, c)], rtol=0)
    same(hexlorin.typical_price([12], [9], [10.5]), [10.5])
    c[-1] = NAN
    raises(ValueError, NON_FINITE, hexlorin.typical_price, h, l, c)
    assert hexlorin.balance_of_power(h, h, l, c).shape == (40,)


@pytest.mark.parametrize("at", [0, 1023, 1024, 2999])
@pytest.mark.parametrize("which", [0, 1, 2])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_typical_price_refuses_a_non_finite_value_anywhere(at, which, bad):
    series = [np.full(3000, 2.0) for _ in range(3)]
    series[which][at] = bad
    raises(ValueError, NON_FINITE, hexlorin.typical_price, *series)


def test_typical_price_of_finite_bars_may_overflow_without_failing():
    big = np.full(2000, 1.5e308)
    got = hexlorin.typical_price(big, big, np.ones(2000))
    assert np.isposinf(got).all()


# ---------------------------------------------------------------- Chande forecast oscillator

def cfo_ref(v):
    n = len(v)
    xs = [float(i) for i in range(n)]
    sy, sxy, sxx, sx = seq_sum(v), seq_sum(a * b for a, b in zip(v, xs)), seq_sum(x * x for x in xs), seq_sum(xs)
    d = n * sxx - sx * sx
    if abs(d) <= 1e-10:
        forecast = list(v)
    else:
        b = (n * sxy - sx * sy) / d
        a = (sy - sx * b) / n
        forecast = [x * b + a for x in xs]
    return [(y - f) / y * 100 if y != 0 else 0.0 for y, f in zip(v, forecast)]


def test_chande_forecast_fits_one_line_over_the_whole_series():
    _, _, _, c = bars(50, 7)
    c[10] = 0.0
    got = hexlorin.chande_forecast_oscillator(c)
    same(got, cfo_ref(list(c)))
    assert got[10] == 0
    # appending a value refits the line, so earlier outputs change too
    assert not np.allclose(hexlorin.chande_forecast_oscillator(np.append(c, 500.0))[:50], got)
    same(hexlorin.chande_forecast_oscillator([1, 3, 2]), [-50, 100 / 3, -25])
    same(hexlorin.chande_forecast_oscillator([4.0]), [0.0])


@pytest.mark.parametrize("values, text", [([], "Array cannot be empty"), ([1.0, NAN], NON_FINITE), ([INF], NON_FINITE)])
def test_chande_forecast_failures(values, text):
    raises(ValueError, text, hexlorin.chande_forecast_oscillator, values)


# ---------------------------------------------------------------- vortex

def vortex_ref(h, l, c, p):
    n = len(h)
    prev = lambda s, i: s[i - 1] if i else 0.0
    vp = [abs(h[i] - prev(l, i)) for i in range(n)]
    vm = [abs(l[i] - prev(h, i)) for i in range(n)]
    tr = [largest(h[i] - l[i], abs(h[i] - prev(c, i)), abs(l[i] - prev(c, i))) for i in range(n)]
    plus, minus = [], []
    for i in range(n):
        lo = i + 1 - p if i + 1 > p else 0
        s_tr = seq_sum(tr[lo:i + 1])
        if s_tr != 0:
            plus.append(seq_sum(vp[lo:i + 1]) / s_tr)
            minus.append(seq_sum(vm[lo:i + 1]) / s_tr)
        else:
            plus.append(0.0)
            minus.append(0.0)
    return {"minus": minus, "plus": plus}


@pytest.mark.parametrize("p", [None, 1, 3, 14, 500])
def test_vortex_matches_window_sums(p):
    _, h, l, c = bars(70, 8)
    h[20] = NAN
    got = hexlorin.vortex(h, l, c, p)
    assert list(got) == ["minus", "plus"]
    expected = vortex_ref(list(h), list(l), list(c), 14 if p is None else p)
    for key in got:
        same(got[key], expected[key])


def test_vortex_zero_true_range_gives_zero_lines():
    h = [2.9, 5.35, 3.96, 3.95, 3.95, 3.95]
    l = [2.3, 4.72, 3.89, 3.95, 3.95, 3.95]
    c = [2.89, 5.34, 3.95, 3.95, 3.95, 3.95]
    got = hexlorin.vortex(h, l, c, 2)
    assert got["plus"][4] == 0 and got["minus"][4] == 0
    assert got["plus"][0] == 1 and got["minus"][0] == 2.3 / 2.9  # previous bar taken as 0
    x = [1.0, 2.0, 3.0]
    assert all((v == 0).all() for v in hexlorin.vortex(x, x, x, period=0).values())


def test_vortex_period_conversion_failures():
    x = [1.0, 2.0]
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.vortex, x, x, x, 2.0)
    assert notes(e) == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.vortex, x, x, x, -1)
    assert notes(e) == ["while processing 'period'"]


# ---------------------------------------------------------------- parabolic SAR

def psar_ref(h, l, c, step=0.02, limit=0.2):
    def mx(a, b):
        return b if math.isnan(a) else (a if math.isnan(b) else max(a, b))

    def mn(a, b):
        return b if math.isnan(a) else (a if math.isnan(b) else min(a, b))

    trends, sars = [-1], [h[0]]
    ep, af = l[0], step
    for i in range(1, len(h)):
        sar = sars[-1] - (sars[-1] - ep) * af
        if trends[-1] == -1:
            sar = mx(sar, h[i - 1])
            if i >= 2:
                sar = mx(sar, h[i - 2])
            if h[i] >= sar:
                sar = ep
        else:
            sar = mn(sar, l[i - 1])
            if i >= 2:
                sar = mn(sar, l[i - 2])
            if sar >= l[i]:
                sar = ep
        trend = -1 if sar > c[i] else 1
        new_ep = mn(ep, l[i]) if trend == -1 else mx(ep, h[i])
        if trend != trends[-1]:
            af = step
        elif not new_ep == ep and limit > af:
            af += step
        ep = new_ep
        trends.append(trend)
        sars.append(sar)
    return {"psar_result": sars, "trends": trends}


@pytest.mark.parametrize("config, step, limit", [(None, 0.02, 0.2), ({"step": 0.05, "max": 0.3}, 0.05, 0.3),
                                                 ([0.0, None], 0.0, 0.2), ({"max": 0.1}, 0.02, 0.1)])
def test_parabolic_sar_matches_stop_and_reverse_loop(config, step, limit):
    _, h, l, c = bars(200, 9)
    h[50], l[51], c[52] = NAN, NAN, NAN
    got = hexlorin.parabolic_sar(h, l, c, config)
    assert list(got) == ["psar_result", "trends"]
    expected = psar_ref(list(h), list(l), list(c), step, limit)
    same(got["psar_result"], expected["psar_result"])
    same(got["trends"], expected["trends"], rtol=0)


def test_parabolic_sar_ties_signed_zeros_and_nans_bit_for_bit():
    # Whole-number prices around zero (many equal highs and lows, +0.0 and -0.0 among them)
    # and NaNs: the stop must keep the first of equal candidates and pass over NaN exactly as a
    # step-by-step loop with the comparisons `b > a ? b : a` does.
    def mx(a, b):
        return b if math.isnan(a) else (b if b > a else a)

    def mn(a, b):
        return b if math.isnan(a) else (b if b < a else a)

    rng = np.random.default_rng(17)
    c = np.round(np.cumsum(rng.normal(0, 1, 300)) / 4)
    h, l = c + np.round(rng.random(300)), c - np.round(rng.random(300))
    for a in (h, l, c):
        a[a == 0] = rng.choice([0.0, -0.0], size=int((a == 0).sum()))
        a[rng.integers(0, 300, 6)] = NAN
    trends, stops = [-1], [h[0]]
    ep, af = l[0], 0.02
    for i in range(1, 300):
        sar = stops[-1] - (stops[-1] - ep) * af
        if trends[-1] == -1:
            sar = mx(sar, h[i - 1])
            sar = mx(sar, h[i - 2]) if i >= 2 else sar
            sar = ep if h[i] >= sar else sar
        else:
            sar = mn(sar, l[i - 1])
            sar = mn(sar, l[i - 2]) if i >= 2 else sar
            sar = ep if sar >= l[i] else sar
        trend = -1 if sar > c[i] else 1
        new_ep = mn(ep, l[i]) if trend == -1 else mx(ep, h[i])
        af = 0.02 if trend != trends[-1] else (af + 0.02 if not new_ep == ep and 0.2 > af else af)
        ep = new_ep
        trends.append(trend)
        stops.append(sar)
    got = hexlorin.parabolic_sar(h, l, c)
    expected = np.array(stops)
    assert np.array_equal(got["psar_result"], expected, equal_nan=True)
    assert np.array_equal(np.signbit(got["psar_result"]), np.signbit(expected))
    assert got["trends"].tolist() == trends


def test_parabolic_sar_worked_examples():
    got = hexlorin.parabolic_sar([10, 11, 12, 13], [9, 10, 11, 12], [9.5, 10.5, 11.5, 12.5])
    same(got["psar_result"], [10, 9, 9, 9.12])
    same(got["trends"], [-1, 1, 1, 1], rtol=0)
    got = hexlorin.parabolic_sar([10, 9, 8, 7], [9, 8, 7, 6], [9.5, 8.5, 7.5, 6.5])
    same(got["psar_result"], [10, 10, 10, 9.82])
    same(got["trends"], [-1, -1, -1, -1], rtol=0)
    got = hexlorin.parabolic_sar([3.0], [2.0], [2.5])
    assert list(got["psar_result"]) == [3.0] and list(got["trends"]) == [-1.0]


@pytest.mark.parametrize("config, text", [
    ([0.02], "invalid config: invalid length 1, expected struct PSARConfig with 2 elements"),
    ({"acceleration": 1}, "invalid config: unknown field `acceleration`, expected `step` or `max`"),
    ({"step": "x"}, 'invalid config: invalid type: string "x", expected f64'),
])
def test_parabolic_sar_config_failures(config, text):
    raises(ValueError, text, hexlorin.parabolic_sar, [1.0], [1.0], [1.0], config)


# ---------------------------------------------------------------- SuperTrend

def super_trend_ref(h, l, c, p, k):
    n = len(h)
    line, direction = [0.0] * n, [0] * n
    if n < p:
        return {"direction": direction, "super_trend": line}
    tr = [h[0] - l[0]]
    for i in range(1, n):
        a = h[i] - c[i - 1] if h[i] - c[i - 1] > 0 else 0.0
        b = h[i] - l[i] if h[i] - l[i] > a else a
        d = c[i - 1] - l[i] if c[i - 1] - l[i] > 0 else 0.0
        tr.append(b if b > d else d)
    atr = wilder(tr, p)
    upper = lower = None
    for i in range(p - 1, n):
        mid = (h[i] + l[i]) * 0.5
        bu, bl = mid + atr[i] * k, mid - atr[i] * k
        if i == p - 1:
            new_upper, new_lower, value = bu, bl, bu
        else:
            new_upper = bu if bu < upper or c[i - 1] > upper else upper
            new_lower = bl if bl > lower or c[i - 1] < lower else lower
            value = new_upper if c[i - 1] <= upper else new_lower
        upper, lower = new_upper, new_lower
        line[i] = value
        direction[i] = 1 if c[i] > value else -1
    return {"direction": direction, "super_trend": line}


@pytest.mark.parametrize("period, multiplier", [(None, None), (1, 1.0), (3, 0.5), (10, 2), (100, None)])
def test_super_trend_matches_band_rules(period, multiplier):
    _, h, l, c = bars(90, 10)
    got = hexlorin.super_trend(h, l, c, period, multiplier)
    assert list(got) == ["direction", "super_trend"]
    expected = super_trend_ref(list(h), list(l), list(c), period or 14, 3.0 if multiplier is None else multiplier)
    same(got["super_trend"], expected["super_trend"])
    same(got["direction"], expected["direction"], rtol=0)


def test_super_trend_worked_examples():
    h, l, c = [10, 12, 14, 16], [9, 11, 13, 15], [9.5, 11.5, 13.5, 15.5]
    got = hexlorin.super_trend(h, l, c, period=1, multiplier=1)
    same(got["super_trend"], [10.5, 10.5, 11, 16])
    same(got["direction"], [-1, 1, 1, -1], rtol=0)  # the line returns to the upper band by design
    got = hexlorin.super_trend(h + [18], l + [17], c + [17.5], 2, 1.0)
    same(got["super_trend"], [0, 13.25, 13.25, 13.1875, 17.8125])
    same(got["direction"], [0, -1, 1, 1, -1], rtol=0)
    got = hexlorin.super_trend(h[:3], l[:3], c[:3], 4)
    assert (got["super_trend"] == 0).all() and (got["direction"] == 0).all()


def test_super_trend_failures():
    x = [1.0, 2.0]
    raises(ValueError, PERIOD_ZERO, hexlorin.super_trend, x, x, x, 0)
    e = raises(TypeError, "must be real number, not str", hexlorin.super_trend, x, x, x, 2, "3")
    assert notes(e) == ["while processing 'multiplier'"]


# ---------------------------------------------------------------- pivot levels

def pivots_ref(h, l, c):
    p = ((h + l) + c) / 3
    return {"pivot": p, "r1": (p + p) - l, "r2": p + (h - l), "r3": ((p - l) + (p - l)) + h,
            "s1": (p + p) - h, "s2": p - (h - l), "s3": l - ((h - p) + (h - p))}


def fibonacci_ref(h, l, c):
    p, r = ((h + l) + c) / 3, h - l
    out = {"pivot": p}
    for k, f in enumerate([0.382, 0.618, 1.0, 1.618, 2.618], 1):
        out[f"r{k}"] = p + r if f == 1.0 else p + f * r
        out[f"s{k}"] = p - r if f == 1.0 else p - f * r
    return out


def camarilla_ref(h, l, c):
    r = h - l
    out = {"pivot": c}
    for k, f in enumerate([0.0916, 0.183, 0.275], 1):
        out[f"r{k}"], out[f"s{k}"] = c + f * r, c - f * r
    return out


def finite_or_none(d):
    return {k: (v if math.isfinite(v) else None) for k, v in d.items()}


@pytest.mark.parametrize("fn, ref", [("pivot_points", pivots_ref),
                                     ("fibonacci_pivot_points", fibonacci_ref),
                                     ("camarilla_pivot_points", camarilla_ref)])
@pytest.mark.parametrize("h, l, c", [(110.0, 90.0, 100.0), (101.37, 99.12, 100.4), (90.0, 110.0, 95.0),
                                     (5.0, 5.0, 5.0), (110.0, 90.0, NAN), (INF, 90.0, 100.0)])
def test_pivot_levels_match_their_formulas(fn, ref, h, l, c):
    got = getattr(hexlorin, fn)(h, l, c)
    expected = finite_or_none(ref(h, l, c))
    assert list(got) == sorted(expected)
    assert got == expected
    assert all(v is None or type(v) is float for v in got.values())


def test_pivot_levels_worked_examples_and_argument_kinds():
    assert hexlorin.pivot_points(110, 90, 100) == {"pivot": 100.0, "r1": 110.0, "r2": 120.0, "r3": 130.0,
                                                   "s1": 90.0, "s2": 80.0, "s3": 70.0}
    assert hexlorin.camarilla_pivot_points(high=110, low=90, close=np.float32(100))["r3"] == 105.5
    assert hexlorin.fibonacci_pivot_points(110.0, 90.0, 100.0)["s5"] == pytest.approx(47.64)
    e = raises(TypeError, "must be real number, not NoneType", hexlorin.pivot_points, None, "x", 1.0)
    assert notes(e) == ["while processing 'high'"]
    e = raises(TypeError, "must be real number, not list", hexlorin.fibonacci_pivot_points, 1.0, 2.0, [1.0])
    assert notes(e) == ["while processing 'close'"]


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


# ---------------------------------------------------------------- bars since change

@pytest.mark.parametrize("values, expected", [
    ([], []), ([4.0], [0]), ([5, 5, 5, 3, 3, 7], [0, 1, 2, 0, 1, 0]), ([1, NAN, NAN, 1], [0, 0, 0, 0]),
    ([0, 0, 1, 1, 1, 0], [0, 1, 0, 1, 2, 0]), ([0.0, -0.0], [0, 1]),
])
def test_since_counts_unchanged_bars(values, expected):
    got = hexlorin.since(values)
    assert got.dtype == np.float64 and list(got) == expected


def test_since_matches_count_loop_on_random_flags():
    flags = np.random.default_rng(12).integers(0, 2, 300).astype(float)
    assert list(hexlorin.since(flags)) == runs_unchanged(list(flags))


# ---------------------------------------------------------------- market-trend classification

def trend_ref(closes, trailing=None):
    fixed = {"change": 0.0, "confidence": 0.3, "intensity": 0.5, "regime": "sideways-medium",
             "trend": "sideways", "volatility": "medium"}
    n = len(closes)
    if n < 10:
        return fixed

    def dispersion(c):
        r = [(c[i + 1] - c[i]) / c[i] for i in range(len(c) - 1)]
        m = seq_sum(r) / len(r)
        return seq_sum((x - m) * (x - m) for x in r) / len(r)

    v = dispersion(closes)
    sigma = math.sqrt(v)
    change = (closes[-1] - closes[0]) / closes[0]
    s = math.sqrt(n) * sigma
    t = change / (0.0001 if s == 0 else s)
    if abs(t) < 1:
        trend, strength = "sideways", 1 - abs(t)
    else:
        trend, strength = ("bullish" if t > 0 else "bearish"), min((abs(t) - 1) * 0.25 + 0.5, 1)
    w = trailing if trailing is not None else max(n // 4, 10)
    length = min(w, n)
    if length < 2:
        return fixed
    rho = 0.0 if v == 0 else math.sqrt(dispersion(closes[n - length:])) / sigma
    if rho < 0.7:
        vol, cap = "low", min(1 - rho, 1) * 2
    elif rho < 1.3:
        vol, cap = "medium", 0.8
    else:
        vol, cap = "high", min(0.5 * rho, 1)
    return {"change": change, "confidence": min(strength, cap), "intensity": min(max((rho - 0.1) / 2.9, 0.0), 1.0),
            "regime": f"{trend}-{vol}", "trend": trend, "volatility": vol}


def as_bars(closes):
    return [{"open": c, "high": c, "low": c, "close": c} for c in closes]


def check_trend(got, expected):
    assert list(got) == ["change", "confidence", "intensity", "regime", "trend", "volatility"]
    for key, value in expected.items():
        if isinstance(value, str):
            assert got[key] == value
        else:
            assert type(got[key]) is float and got[key] == pytest.approx(value, rel=1e-12, abs=1e-15)


@pytest.mark.parametrize("seed, n, trailing", [(1, 10, None), (2, 43, None), (3, 44, None), (4, 200, None),
                                               (5, 60, 5), (6, 60, 2), (7, 30, 1000), (8, 120, 0)])
def test_classify_market_trend_matches_return_dispersion_rules(seed, n, trailing):
    rng = np.random.default_rng(seed)
    closes = list(100 * np.cumprod(1 + rng.normal(0.002, 0.02, n) * np.linspace(0.2, 2.5, n)))
    check_trend(hexlorin.classify_market_trend(as_bars(closes), trailing), trend_ref(closes, trailing))


def falling_strength():
    """Trend strength of the closes 20, 19, ..., 1 worked out by hand: the change over the
    population deviation of the returns scaled by the square root of the bar count."""
    c = [float(x) for x in range(20, 0, -1)]
    r = [(c[i + 1] - c[i]) / c[i] for i in range(len(c) - 1)]
    mean = sum(r) / len(r)
    sigma = math.sqrt(sum((x - mean) ** 2 for x in r) / len(r))
    t = ((c[-1] - c[0]) / c[0]) / (math.sqrt(len(c)) * sigma)
    return min((abs(t) - 1) * 0.25 + 0.5, 1.0)


@pytest.mark.parametrize("closes, trailing, regime, confidence", [
    ([100.0] * 9, None, "sideways-medium", 0.3),
    ([100.0] * 12, None, "sideways-low", 1.0),
    (list(range(1, 21)), None, "bullish-low", 1.0),
    (list(range(1, 21)), 100, "bullish-medium", 0.8),
    (list(range(1, 21)), 1, "sideways-medium", 0.3),
    (list(range(20, 0, -1)), None, "bearish-medium", falling_strength()),  # below the medium cap 0.8
])
def test_classify_market_trend_worked_examples(closes, trailing, regime, confidence):
    got = hexlorin.classify_market_trend(as_bars(closes), trailing_period_length=trailing)
    assert got["regime"] == regime and got["confidence"] == pytest.approx(confidence)
    check_trend(got, trend_ref([float(c) for c in closes], trailing))


def test_classify_market_trend_reads_positional_bars_and_reports_non_finite_as_none():
    rows = [(None, 1.0, 1.0, 1.0, c, None) for c in [0.0] + [1.0] * 11]
    got = hexlorin.classify_market_trend(rows)
    assert got["change"] is None and isinstance(got["trend"], str)


@pytest.mark.parametrize("data, trailing, exc, text, note", [
    ([], None, ValueError, "market_data must not be empty", None),
    ([{"open": 1, "high": 1, "low": 1}], None, ValueError, "invalid market_data: missing field `close`", None),
    ([{"close": 1}], None, ValueError, "invalid market_data: missing field `open`", None),
    ([[1, 1, 1, 1]], None, ValueError, "invalid market_data: invalid length 4, expected struct Bar with 6 elements",
     None),
    ([None], None, ValueError, "invalid market_data: invalid type: null, expected struct Bar", None),
    ("abc", None, TypeError, "Can't extract `str` to `Vec`", "market_data"),
    ({"a": 1}, None, TypeError, "'dict' object is not an instance of 'Sequence'", "market_data"),
    ([{"open": 1, "high": 1, "low": 1, "close": 1}], -1, OverflowError,
     "out of range integral type conversion attempted", "trailing_period_length"),
    ([{"close": "x"}], 1.5, TypeError, "'float' object cannot be interpreted as an integer", "trailing_period_length"),
])
def test_classify_market_trend_failures(data, trailing, exc, text, note):
    e = raises(exc, text, hexlorin.classify_market_trend, data, trailing)
    assert notes(e) == ([f"while processing '{note}'"] if note else [])
