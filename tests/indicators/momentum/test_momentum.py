"""MACD, the percentage price and volume oscillators, the RSI and the Oskren momentum oscillator.

Results are compared bit for bit with plain loops written here from the definitions (two
exponential averages and a signal average started at the line's first number; Wilder-style
gain and loss averages; the five Oskren scores walked bar by bar); they share no code with the
module. Exact sums (fractions) decide where a window sums to zero.
"""
import math
from fractions import Fraction

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
ZERO_LOSS = 100 - 100 / 101
OMO_KEYS = ["combined", "duration", "level", "price_move", "separation"]


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, decimals=1):
    """Random highs, lows, closes; rounding makes ties, flat stretches and exact touches of an
    average common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def identical_dicts(actual, expected):
    assert list(actual) == sorted(expected)
    for key in expected:
        identical(actual[key], expected[key])


def exact_zero(values):
    return all(math.isfinite(x) for x in values) and sum(Fraction(x) for x in values) == 0


# ---------------------------------------------------------------- reference loops

def ema(v, p, exact_zero_seed=False):
    """The exponential average; with exact_zero_seed a seed window that sums to exactly 0 seeds
    0.0 (the ordered sum may leave a residue there)."""
    v = list(v)
    if exact_zero_seed and 1 <= p <= len(v) and exact_zero(v[:p]):
        v[:p] = [0.0] * p
    return reference.ema(v, p)


def signal_of(line, g):
    """NaN up to the line's first number, the exponential average of the rest from there."""
    k = next((i for i, x in enumerate(line) if not math.isnan(x)), len(line))
    return [NAN] * k + ema(line[k:], g)


def oscillator_ref(v, f, s, g, line_of, exact_zero_seed=False):
    v = [float(x) for x in v]
    fast, slow = ema(v, f), ema(v, s, exact_zero_seed)
    line = [line_of(a, b) for a, b in zip(fast, slow)]
    signal = signal_of(line, g)
    return line, signal, [x - y for x, y in zip(line, signal)]


def macd_ref(v, f=12, s=26, g=9):
    m, sig, h = oscillator_ref(v, f, s, g, lambda a, b: a - b)
    return {"macd": m, "signal": sig, "histogram": h}


def ppo_ref(v, f=12, s=26, g=9):
    def line(a, b):
        if math.isnan(a) or math.isnan(b):
            return NAN
        return 0.0 if b == 0.0 else ((a - b) / b) * 100

    p, sig, h = oscillator_ref(v, f, s, g, line, exact_zero_seed=True)
    return {"ppo_result": p, "signal": sig, "histogram": h}


def pvo_ref(v, f=12, s=26, g=9):
    def line(a, b):
        if b == 0.0:
            return 0.0
        return NAN if math.isnan(a) or math.isnan(b) else ((a - b) / b) * 100

    p, sig, h = oscillator_ref(v, f, s, g, line, exact_zero_seed=True)
    return {"pvo_result": p, "signal_period": sig, "histogram": h}


def rsi_ref(v, p=14):
    v = [float(x) for x in v]
    n = len(v)
    out = [NAN] * n
    if p < 2 or n <= p:
        return out
    gains, losses = [0.0] * n, [0.0] * n
    for i in range(1, n):
        d = v[i] - v[i - 1]
        if d > 0:
            gains[i] = d
        elif d < 0:
            losses[i] = -d
    avg_gain = reference.add_in_order(gains[1:p + 1]) / p
    avg_loss = reference.add_in_order(losses[1:p + 1]) / p
    a = 1.0 / p
    b = 1.0 - a
    for i in range(p - 1, n):
        avg_gain = avg_gain * b + gains[i] * a
        avg_loss = avg_loss * b + losses[i] * a
        out[i] = 99.00990099009901 if avg_loss == 0.0 else 100 - 100 / (avg_gain / avg_loss + 1)
    return out


def true_range(h, l, c):
    return [h[0] - l[0]] + [max(h[i] - l[i], max(h[i] - c[i - 1], 0.0), max(c[i - 1] - l[i], 0.0))
                            for i in range(1, len(h))]


def average_true_range(h, l, c, p):
    """Wilder's average of the true range, a cumulative sum that is exactly 0 counting as 0.0
    and the sum starting afresh from there."""
    tr = true_range(h, l, c)
    out, s = [], 0.0
    for i, x in enumerate(tr):
        if i < p:
            s = s + x
            if exact_zero(tr[:i + 1]):
                s = 0.0
            out.append(s / (i + 1))
        else:
            out.append((out[-1] * (p - 1) + x) / p)
    return out


def clamp(x):
    return x if math.isnan(x) else min(max(x, -100.0), 100.0)


def omo_ref(h, l, c, period=20, fast=10, slow=30, rsi_period=14):
    h, l, c = [list(map(float, x)) for x in (h, l, c)]
    n = len(c)
    e, fa, sa = ema(c, period), ema(c, fast), ema(c, slow)
    atr, r = average_true_range(h, l, c, period), rsi_ref(c, rsi_period)
    out = {key: [NAN] * n for key in OMO_KEYS}
    crossed, direction, last = False, 0, 0
    for i in range(n):
        if math.isnan(e[i]):
            continue
        if i > 0 and not math.isnan(e[i - 1]):
            cross = 0
            if c[i - 1] > e[i - 1] and c[i] < e[i]:
                cross = -1
            elif c[i - 1] < e[i - 1] and c[i] > e[i]:
                cross = 1
            elif c[i - 1] == e[i - 1] and c[i] != e[i]:
                cross = -1 if c[i] < e[i] else 1
            if cross:
                crossed, direction, last = True, cross, i
        duration = 0.0
        if crossed:
            sign = 1.0 if c[i] > e[i] else (-1.0 if c[i] < e[i] else float(direction))
            duration = min(((i - last) / (2 * period)) * 100, 100.0) * sign
        ranged = not math.isnan(atr[i]) and atr[i] != 0.0
        price_move = clamp(((c[i] - e[i]) / atr[i]) * 10) if ranged else 0.0
        separation = NAN
        if not (math.isnan(fa[i]) or math.isnan(sa[i])):
            d = fa[i] - sa[i]
            separation = clamp((d / atr[i]) * 10 if ranged else d)
        level = NAN if math.isnan(r[i]) else clamp((r[i] - 50) * 2)
        values = [x for x in (duration, price_move, separation, level) if not math.isnan(x)]
        for key, x in zip(["duration", "price_move", "separation", "level"], [duration, price_move, separation, level]):
            out[key][i] = x
        out["combined"][i] = reference.add_in_order(values) / len(values) if values else NAN
    return out


# ---------------------------------------------------------------- MACD, PPO, PVO

OSCILLATORS = {
    "macd": macd_ref,
    "percentage_price_oscillator": ppo_ref,
    "percentage_volume_oscillator": pvo_ref,
    "pvo": pvo_ref,
}


@pytest.mark.parametrize("name, values, periods, expected", [
    ("macd", [1, 2, 3, 4, 5, 6], [2, 3, 2],
     {"macd": [NAN, NAN, 0.5, 0.5, 0.5, 0.5], "signal": [NAN, NAN, NAN, 0.5, 0.5, 0.5],
      "histogram": [NAN, NAN, NAN, 0.0, 0.0, 0.0]}),
    ("macd", [10, 11, 12, 11, 13, 14], [2, 3, 2],
     {"macd": [NAN, NAN, 0.5, 0.16666666666666785, 0.3888888888888893, 0.4629629629629619],
      "signal": [NAN, NAN, NAN, 0.3333333333333339, 0.37037037037037085, 0.4320987654320982]}),
    ("percentage_price_oscillator", [10, 11, 12, 11, 13, 14], [2, 3, 2],
     {"ppo_result": [NAN, NAN, 4.545454545454546, 1.515151515151526, 3.240740740740744, 3.561253561253553],
      "signal": [NAN, NAN, NAN, 3.030303030303036, 3.170594837261508, 3.4310339865895383]}),
    ("pvo", [10, 11, 12, 11, 13, 14], [2, 3, 2],
     {"pvo_result": [NAN, NAN, 4.545454545454546, 1.515151515151526, 3.240740740740744, 3.561253561253553],
      "signal_period": [NAN, NAN, NAN, 3.030303030303036, 3.170594837261508, 3.4310339865895383]}),
    ("percentage_volume_oscillator", [100, 200, 300, 200], [1, 2, 2],
     {"pvo_result": [NAN, 33.33333333333333, 20.0, -7.692307692307689],
      "signal_period": [NAN, NAN, 26.666666666666664, 3.7606837606837633],
      "histogram": [NAN, NAN, -6.666666666666664, -11.452991452991451]}),
])
def test_oscillator_worked_numbers(name, values, periods, expected):
    got = getattr(hexlorin, name)(values, periods)
    for key, want in expected.items():
        identical(got[key], want)


@pytest.mark.parametrize("name", list(OSCILLATORS))
@pytest.mark.parametrize("config, periods", [
    (None, (12, 26, 9)),
    ({}, (12, 26, 9)),
    ({"fast_period": 5, "slowPeriod": 3}, (5, 3, 9)),  # fast above slow: roles kept
    ([4, 4, 2], (4, 4, 2)),  # equal periods: a line of 0.0
    ([1, 1, 1], (1, 1, 1)),
    ([None, None, 5], (12, 26, 5)),
    ({"signal_period": 60}, (12, 26, 60)),  # signal never seeds
    ({"slowPeriod": 4294967295}, (12, 4294967295, 9)),  # longer than the series
])
def test_oscillators_match_reference_loops(name, config, periods):
    _, _, closes = bars(90, 7)
    identical_dicts(getattr(hexlorin, name)(closes, config), OSCILLATORS[name](closes, *periods))


@pytest.mark.parametrize("n, signal_from", [(33, None), (34, 33)])
def test_default_warm_up(n, signal_from):
    got = hexlorin.macd(bars(n, 1)[2])
    assert np.isnan(got["macd"][:25]).all() and not np.isnan(got["macd"][25:]).any()
    if signal_from is None:
        assert np.isnan(got["signal"]).all() and np.isnan(got["histogram"]).all()
    else:
        assert np.isnan(got["signal"][:33]).all() and not np.isnan(got["signal"][33:]).any()


@pytest.mark.parametrize("name", ["percentage_price_oscillator", "pvo"])
@pytest.mark.parametrize("where", [0, 3, 7, 20, 59])
def test_nan_values_spread_from_their_position(name, where):
    values = list(bars(60, 2)[2])
    values[where] = NAN
    got = getattr(hexlorin, name)(values, [3, 8, 4])
    identical_dicts(got, OSCILLATORS[name](values, 3, 8, 4))
    for series in got.values():
        assert np.isnan(series[where:]).all()
        if where < 8:
            assert np.isnan(series).all()


def test_zero_volumes_and_zero_slow_averages():
    zeros = [0.0] * 12
    got = hexlorin.pvo(zeros, [4, 6, 3])
    identical(got["pvo_result"], [NAN] * 5 + [0.0] * 7)
    identical(got["signal_period"], [NAN] * 7 + [0.0] * 5)
    # The volume line is 0.0 wherever the slow average is 0.0, before the fast one has a value too;
    # the price line is NaN there.
    volumes = [0.0, 0.0, 0.0, 5.0, 6.0, 7.0, 8.0]
    # Bar 3: fast 5 / 4 = 1.25, slow 5 * 2 / 3; (1.25 - 10 / 3) / (10 / 3) * 100 = -62.5.
    pvo = hexlorin.pvo(volumes, [4, 2, 2])
    identical(pvo["pvo_result"][:4], [NAN, 0.0, 0.0, -62.5])
    identical_dicts(pvo, pvo_ref(volumes, 4, 2, 2))
    ppo = hexlorin.percentage_price_oscillator(volumes, [4, 2, 2])
    identical(ppo["ppo_result"][:4], [NAN, NAN, NAN, -62.5])
    identical_dicts(ppo, ppo_ref(volumes, 4, 2, 2))


# A slow seed window that sums to exactly 0 while its ordered sum leaves -1.
CANCELLING = [1e16, 1.0, -1e16, -1.0, 0.0, 0.0, 0.0, 2.0, 0.0, 3.0]


@pytest.mark.parametrize("name, key", [("percentage_price_oscillator", "ppo_result"), ("pvo", "pvo_result")])
def test_a_cancelling_seed_window_gives_the_zero_result(name, key):
    assert reference.add_in_order(CANCELLING[:4]) == -1.0 and exact_zero(CANCELLING[:4])
    got = getattr(hexlorin, name)(CANCELLING, [2, 4, 2])
    identical_dicts(got, OSCILLATORS[name](CANCELLING, 2, 4, 2))
    # 0.0 while the slow average is exactly 0, where the ordered seed sum would divide by -0.25.
    identical(got[key][3:7], [0.0] * 4)
    literal = oscillator_ref(CANCELLING, 2, 4, 2, lambda a, b: 0.0 if b == 0.0 else ((a - b) / b) * 100)[0]
    assert abs(literal[3]) > 1e15 and abs(literal[6]) > 1e15
    # The differences keep their own arithmetic.
    identical_dicts(hexlorin.macd(CANCELLING, [2, 4, 2]), macd_ref(CANCELLING, 2, 4, 2))


def test_record_results_hold_only_the_quiet_nan():
    """Infinities and the NaN of inf - inf (sign bit set on x86) come back as the quiet NaN, as
    through JSON null; finite values and warm-up NaN are kept."""
    quiet = np.array([NAN]).view(np.uint64)[0]
    got = hexlorin.percentage_price_oscillator([1.0, 2.0, INF, 4.0, 5.0], [1, 2, 1])
    line = ppo_ref([1.0, 2.0, INF, 4.0, 5.0], 1, 2, 1)["ppo_result"]
    assert math.isnan(line[2]) and got["ppo_result"][1] == line[1]
    for series in got.values():
        bits = series.view(np.uint64)
        assert (bits[np.isnan(series)] == quiet).all()
    swing = [-1.7e308] * 5 + [1.7e308] * 2  # the difference of the averages overflows
    huge = hexlorin.macd(swing, [1, 5, 1])
    expected = macd_ref(swing, 1, 5, 1)
    assert any(math.isinf(x) for x in expected["macd"] + expected["histogram"])
    for key, values in expected.items():
        identical(huge[key], [NAN if math.isinf(x) else x for x in values])
        assert (huge[key].view(np.uint64)[np.isnan(huge[key])] == quiet).all()


@pytest.mark.parametrize("name", list(OSCILLATORS))
@pytest.mark.parametrize("where", [3, 40, 1990])  # in the averages' warm-up, after it, at the end
def test_overflow_anywhere_comes_back_as_the_quiet_nan(name, where):
    # The pass checks its own results as it writes them; an infinity or an arithmetic NaN at any
    # bar must still reach Python as the quiet NaN, and the values around it stay exact. A jump
    # from -1.7e308 to 1.7e308 leaves the slow average behind the fast one (of one bar): the
    # difference overflows.
    _, _, c = bars(2000, 23)
    values = c.tolist()
    values[max(0, where - 10):where] = [-1.7e308] * min(where, 10)
    values[where:where + 10] = [1.7e308] * 10
    got, expected = getattr(hexlorin, name)(values, [1, 8, 3]), OSCILLATORS[name](values, 1, 8, 3)
    assert any(not math.isfinite(x) for line in expected.values() for x in line[10:])  # past the warm-up
    quiet = np.array([NAN]).view(np.uint64)[0]
    for key, line in expected.items():
        identical(got[key], [NAN if math.isinf(x) else x for x in line])
        assert (got[key].view(np.uint64)[np.isnan(got[key])] == quiet).all()


@pytest.mark.parametrize("where", [0, 3, 33, 34, 500, 1999])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_macd_refuses_a_non_finite_value_at_any_bar(where, bad):
    # Before, during and after the averages' warm-up (33 bars with the defaults), and last.
    _, _, c = bars(2000, 29)
    c[where] = bad
    raises(ValueError, NON_FINITE, hexlorin.macd, c)


@pytest.mark.parametrize("name", list(OSCILLATORS))
def test_random_signed_values_with_cancellations(name):
    rng = np.random.default_rng(5)
    values = rng.choice([-3e15, -1.0, 0.0, 1.0, 3e15, 0.5], 300).tolist()
    for periods in ([2, 3, 2], [3, 2, 4], [5, 5, 3]):
        identical_dicts(getattr(hexlorin, name)(values, periods), OSCILLATORS[name](values, *periods))


# ---------------------------------------------------------------- RSI

@pytest.mark.parametrize("values, period, expected", [
    ([1, 2, 1], 2, [NAN, 75.0, 37.5]),
    ([1, 2, 1, 3], 2, [NAN, 75.0, 37.5, 79.16666666666666]),
    ([1, 2, 3], 2, [NAN, 99.00990099009901, 99.00990099009901]),
    ([5.0] * 6, 3, [NAN, NAN] + [99.00990099009901] * 4),
    ([9, 8, 7, 6, 5, 4], 3, [NAN, NAN, 0.0, 0.0, 0.0, 0.0]),
    ([1, 2, 3], 3, [NAN] * 3),
    ([1, 2], 5, [NAN] * 2),
    ([1, 2, 3, 4], 1, [NAN] * 4),
    ([1, 2, 3, 4], 0, [NAN] * 4),
])
def test_rsi_worked_numbers(values, period, expected):
    identical(hexlorin.rsi(values, [period]), expected)
    identical(rsi_ref(values, period), expected)
    assert 99.00990099009901 == ZERO_LOSS


@pytest.mark.parametrize("config, period", [
    (None, 14), ({}, 14), ({"period": None}, 14), ({"period": 2}, 2), ([30], 30), ({"period": 250}, 250),
])
def test_rsi_matches_reference_loop(config, period):
    closes = bars(300, 9)[2]
    identical(hexlorin.rsi(closes, config), rsi_ref(closes, period))


@pytest.mark.parametrize("where", [1, 5, 13, 14, 40])
def test_rsi_a_nan_counts_as_no_move(where):
    closes = list(bars(60, 4)[2])
    closes[where] = NAN
    got = hexlorin.rsi(closes, {"period": 14})
    identical(got, rsi_ref(closes, 14))
    assert not np.isnan(got[13:]).any()
    closes[where] = INF  # infinite averages may give NaN
    identical(hexlorin.rsi(closes, {"period": 14}), rsi_ref(closes, 14))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, "period must be greater than zero"),
    ({"period": 0, "x": 1}, "period must be greater than zero"),  # zero check before reading
    ({"length": 3}, "invalid config: unknown field `length`, expected `period`"),
    ([14, 2], "invalid config: invalid length 2, expected fewer elements in array"),
    ([], "invalid config: invalid length 0, expected struct RSIConfig with 1 element"),
    ({"period": 2.0}, "invalid config: invalid type: floating point `2.0`, expected u32"),
    ({"period": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"period": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ("14", 'invalid config: invalid type: string "14", expected struct RSIConfig'),
])
def test_rsi_config_failures(config, text):
    raises(ValueError, text, hexlorin.rsi, [1.0, 2.0, 3.0], config)


def test_rsi_arguments():
    raises(ValueError, "closings must not be empty", hexlorin.rsi, [], {"period": 0})
    for zero_by_position in ([0], [1]):
        identical(hexlorin.rsi([1.0, 2.0, 3.0], zero_by_position), [NAN] * 3)
    e = raises(TypeError, "rsi() missing 1 required positional argument: 'closings'", hexlorin.rsi)
    assert not getattr(e, "__notes__", None)
    closes = bars(40, 3)[2]
    identical(hexlorin.rsi(closings=closes, config={"period": 5}), rsi_ref(closes, 5))


# ---------------------------------------------------------------- shared contract of the four config functions

@pytest.mark.parametrize("name, array", [("macd", "closes"), ("percentage_price_oscillator", "prices"),
                                         ("pvo", "volumes"), ("percentage_volume_oscillator", "volumes"),
                                         ("rsi", "closings")])
def test_array_argument_conversion(name, array):
    fn = getattr(hexlorin, name)
    raises(ValueError, f"{array} must not be empty", fn, [], {"unknown": 1})
    for bad, exc in (("abc", ValueError), ([[1.0, 2.0]], TypeError)):
        with pytest.raises(exc) as info:
            fn(bad)
        assert info.value.__notes__ == [f"while processing '{array}'"]
    e = raises(ValueError, "dict keys must be strings", fn, [], {1: 2})  # converted before the check
    assert e.__notes__ == ["while processing 'config'"]
    reversed_view, copied = fn(**{array: np.arange(40.0)[::-1]}), fn(list(np.arange(40.0)[::-1]))
    if name == "rsi":
        identical(reversed_view, copied)
    else:
        identical_dicts(reversed_view, copied)


def test_none_items_are_nan():
    identical_dicts(hexlorin.percentage_price_oscillator([1, None, 3, 4], [1, 2, 1]), ppo_ref([1, NAN, 3, 4], 1, 2, 1))
    identical(hexlorin.rsi([1, None, 3, 4, 2], [2]), rsi_ref([1, NAN, 3, 4, 2], 2))


@pytest.mark.parametrize("name", ["macd", "percentage_price_oscillator", "pvo", "percentage_volume_oscillator"])
def test_config_reading(name):
    fn = getattr(hexlorin, name)
    record = {"macd": "MACDConfig", "percentage_price_oscillator": "PercentagePriceOscillatorConfig"}.get(
        name, "PercentageVolumeOscillatorConfig")
    values = bars(50, 6)[2]
    for config, text in [
        ({"fast": 5}, "unknown field `fast`, expected one of `fastPeriod`, `slowPeriod`, `signalPeriod`"),
        ({"fast_p": 5}, "unknown field `fastP`, expected one of `fastPeriod`, `slowPeriod`, `signalPeriod`"),
        ([], f"invalid length 0, expected struct {record} with 3 elements"),
        ([12, 26], f"invalid length 2, expected struct {record} with 3 elements"),
        ([12, 26, 9, 1], "invalid length 4, expected fewer elements in array"),
        ({"fastPeriod": 12.5}, "invalid type: floating point `12.5`, expected u32"),
        ({"fastPeriod": 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        ({"fastPeriod": True}, "invalid type: boolean `true`, expected u32"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
    ]:
        raises(ValueError, "invalid config: " + text, fn, values, config)
    default = fn(values)
    for same_as_default in ({}, {"fastPeriod": None}, [None, None, None], {"fast_period": 12, "slowPeriod": 26}):
        identical_dicts(fn(values, same_as_default), default)
    array = {"macd": "closes", "percentage_price_oscillator": "prices"}.get(name, "volumes")
    identical_dicts(fn(**{array: values, "config": None}), default)
    identical_dicts(fn(values, {"fast_period": 5, "fastPeriod": 7}), fn(values, [5, None, None]))
    identical_dicts(fn(values, {5, 2, 3}), fn(values, sorted({5, 2, 3})))  # any iterable is an array
    with pytest.raises(ValueError) as info:
        fn(values, object())
    assert str(info.value) == "unsupported Python object; expected a JSON-compatible value"
    assert info.value.__notes__ == ["while processing 'config'"]


@pytest.mark.parametrize("name", ["macd", "percentage_price_oscillator"])
@pytest.mark.parametrize("config", [{"fastPeriod": 0}, {"slow_period": 0}, [12, 26, 0], [0, None, None]])
def test_zero_periods_reach_the_computation(name, config):
    raises(ValueError, PERIOD_ZERO, getattr(hexlorin, name), [1.0, 2.0], config)


@pytest.mark.parametrize("name", ["pvo", "percentage_volume_oscillator"])
@pytest.mark.parametrize("config, text", [
    ({"fastPeriod": 0}, "fast_period must be greater than zero"),
    ({"fast_period": 0, "slow_period": 0}, "fast_period must be greater than zero"),
    ({"signal_period": 0, "slow_period": 0}, "slow_period must be greater than zero"),
    ({"signalPeriod": 0}, "signal_period must be greater than zero"),
    ([12, 0, 9], "slow_period must be greater than zero"),
    ([0, 0, 0], "fast_period must be greater than zero"),
    ([None, None, 0], "signal_period must be greater than zero"),
    ({"slowPeriod": 0, "bogus": 1}, "slow_period must be greater than zero"),  # before reading
    ({"slowPeriod": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"slowPeriod": -0}, "slow_period must be greater than zero"),
])
def test_volume_oscillator_zero_checks(name, config, text):
    raises(ValueError, text, getattr(hexlorin, name), [1.0, 2.0, 3.0], config)


@pytest.mark.parametrize("extra", [{}, {"nested": [1]}], ids=["plain dict", "general route"])
def test_zero_check_sees_the_key_that_normalisation_keeps(extra):
    """Of keys that normalise alike, the one sorting last ("fast_period" after "fastPeriod") is
    the one kept, and so the one the zero check sees."""
    values = [float(x) for x in range(1, 40)]
    raises(ValueError, "fast_period must be greater than zero", hexlorin.pvo, values,
           {"fast_period": 0, "fastPeriod": 5, **extra})
    passing = {"fast_period": 5, "fastPeriod": 0, **extra}
    if extra:
        raises(ValueError, "invalid config: unknown field `nested`, expected one of `fastPeriod`, `slowPeriod`, "
                           "`signalPeriod`", hexlorin.pvo, values, passing)
    else:
        identical_dicts(hexlorin.pvo(values, passing), pvo_ref(values, 5, 26, 9))
    raises(ValueError, "fast_period must be greater than zero", hexlorin.pvo, values, {"fastPeriod": 0, **extra})


def test_macd_refuses_non_finite_values_and_checks_periods_first():
    for bad in (NAN, INF, -INF):
        raises(ValueError, NON_FINITE, hexlorin.macd, [1.0, bad, 3.0])
    raises(ValueError, NON_FINITE, hexlorin.macd, [1, None, 3])
    raises(ValueError, PERIOD_ZERO, hexlorin.macd, [1.0, NAN], {"signalPeriod": 0})


def test_aliases_and_binding():
    volumes = bars(80, 12)[2] * 1000
    identical_dicts(hexlorin.pvo(volumes, [3, 9, 4]), hexlorin.percentage_volume_oscillator(volumes, [3, 9, 4]))
    got = hexlorin.pvo(volumes)
    assert "signal" not in got and list(got) == ["histogram", "pvo_result", "signal_period"]
    identical_dicts(hexlorin.macd(volumes), hexlorin.macd(closes=volumes, config=None))
    raises(TypeError, "macd() missing 1 required positional argument: 'closes'", hexlorin.macd)
    with pytest.raises(TypeError):
        hexlorin.macd(volumes, None, None)
    with pytest.raises(TypeError) as info:
        hexlorin.pvo(prices=volumes)
    assert "pvo()" in str(info.value)
    with pytest.raises(TypeError) as info:
        hexlorin.percentage_volume_oscillator(prices=volumes)
    assert "percentage_volume_oscillator()" in str(info.value)


# ---------------------------------------------------------------- Oskren momentum oscillator

@pytest.mark.parametrize("config, settings", [
    (None, {}),
    ({}, {}),
    ({"period": 5, "fast_period": 3, "slow_period": 8, "rsi_period": 4},
     {"period": 5, "fast": 3, "slow": 8, "rsi_period": 4}),
    ([3, 12, 4, 2], {"period": 3, "fast": 12, "slow": 4, "rsi_period": 2}),  # fast above slow
    ({"period": 1}, {"period": 1}),
    ({"rsiPeriod": 1}, {"rsi_period": 1}),
    ({"fastPeriod": 500}, {"fast": 500}),
    ({"period": 60, "slowPeriod": 2}, {"period": 60, "slow": 2}),  # durations reach 100
])
def test_omo_matches_reference_walk(config, settings):
    h, l, c = bars(400, 21)
    identical_dicts(hexlorin.oskren_momentum_oscillator(h, l, c, config), omo_ref(h, l, c, **settings))


def test_omo_default_warm_up():
    h, l, c = bars(60, 8)
    got = hexlorin.omo(h, l, c, None)
    for key in OMO_KEYS:
        assert np.isnan(got[key][:19]).all()
    assert got["duration"][19] == 0.0
    assert np.isnan(got["separation"][19:29]).all() and not np.isnan(got["separation"][29:]).any()
    three = (got["duration"][19] + got["price_move"][19] + got["level"][19]) / 3
    assert got["combined"][19] == three
    short = hexlorin.omo(h[:19], l[:19], c[:19], None)
    assert all(np.isnan(v).all() for v in short.values())


def test_omo_duration_after_crossings():
    closes = [10.0] * 5 + [12.0] * 45  # crosses up on bar 5, then stays above
    got = hexlorin.oskren_momentum_oscillator(closes, closes, closes, {"period": 5})
    duration = got["duration"]
    identical(duration[:4], [NAN] * 4)
    identical(duration[4:6], [0.0, 0.0])
    identical(duration[6:15], [10.0 * k for k in range(1, 10)])  # 100 / (2 * 5) per bar
    identical(duration[15:], [100.0] * 35)
    down = hexlorin.oskren_momentum_oscillator([12.0] * 5 + [10.0] * 5, [9.0] * 10, [12.0] * 5 + [10.0] * 5,
                                               {"period": 5})["duration"]
    assert down[5] == 0.0 and math.copysign(1.0, down[5]) == -1.0  # negative zero on a crossing down
    identical(down[6:], [-10.0, -20.0, -30.0, -40.0])
    # Period 3 averages exactly (weights 0.5 and 0.5). Bar 3 leaves an average it touched on bar 2
    # (a crossing down); bar 4 sits on its average (the latest direction gives the sign); bar 5
    # leaves it below again, a new crossing; bar 7 crosses up.
    closes = [3.0, 3.0, 3.0, 1.0, 2.0, 1.0, 1.0, 3.0]
    step = (1 / 6) * 100
    got = hexlorin.omo(closes, closes, closes, {"period": 3})["duration"]
    identical(got, [NAN, NAN, 0.0, -0.0, -step, -0.0, -step, 0.0])
    assert [math.copysign(1, x) for x in got[2:]] == [1, -1, -1, -1, -1, 1]
    # Period 1: the average is the close, never crossed, and no distance from it.
    h, l, c = bars(50, 13)
    one = hexlorin.omo(h, l, c, {"period": 1})
    identical(one["duration"], [0.0] * 50)
    identical(one["price_move"], [0.0] * 50)
    h, l, c = bars(200, 33, decimals=0)
    identical_dicts(hexlorin.omo(h, l, c, [2, None, None, None]), omo_ref(h, l, c, period=2))


def test_omo_constant_bars():
    flat = [50.0] * 40
    got = hexlorin.omo(flat, flat, flat, None)
    identical(got["price_move"][19:], [0.0] * 21)
    plain_difference = [a - b for a, b in zip(reference.ema(flat, 10), reference.ema(flat, 30))]
    identical(got["separation"][29:], plain_difference[29:])
    identical(got["level"][19:], [(ZERO_LOSS - 50) * 2] * 21)
    identical(got["duration"][19:], [0.0] * 21)
    identical(got["combined"][29:], [(0.0 + 0.0 + d + (ZERO_LOSS - 50) * 2) / 4 for d in plain_difference[29:]])
    # A constant range: separation in range units.
    assert not np.isnan(hexlorin.omo([51.0] * 40, [49.0] * 40, flat, None)["separation"][29:]).any()


def test_omo_cancelling_true_range_counts_as_no_range():
    """The first bar's high below its low: the true ranges -(1e16 + 2), 1, 1e16, 1 sum to exactly
    0, while their ordered sum leaves 1."""
    h = [0.0, 1.0, 1e16, 1.0] + [0.5] * 6
    l = [1e16 + 2, 0.0, 0.0, 0.0] + [0.5] * 6
    c = [0.0, 0.0, 0.0, 0.5] + [0.5] * 6
    tr = true_range(h, l, c)
    assert tr[:4] == [-(1e16 + 2), 1.0, 1e16, 1.0] and reference.add_in_order(tr[:4]) == 1.0
    got = hexlorin.omo(h, l, c, {"period": 4, "fastPeriod": 2, "slowPeriod": 3, "rsiPeriod": 2})
    identical_dicts(got, omo_ref(h, l, c, period=4, fast=2, slow=3, rsi_period=2))
    identical(got["price_move"][3:], [0.0] * 7)  # no range: not (0.5 - 0.125) / 0.25 * 10
    d = reference.ema(c, 2)[3] - reference.ema(c, 3)[3]
    assert got["separation"][3] == d  # the plain difference


@pytest.mark.parametrize("fn", ["oskren_momentum_oscillator", "omo"])
@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ({"rsiPeriod": 0}, PERIOD_ZERO),
    ([20, 10, 0, 14], PERIOD_ZERO),
    ({"rsi": 3}, "invalid config: unknown field `rsi`, expected one of `period`, `fastPeriod`, `slowPeriod`, "
                 "`rsiPeriod`"),
    ([1, 2, 3], "invalid config: invalid length 3, expected struct OskrenMomentumOscillatorConfig with 4 elements"),
    ([1, 2, 3, 4, 5], "invalid config: invalid length 5, expected fewer elements in array"),
    ({"period": 2.5}, "invalid config: invalid type: floating point `2.5`, expected u32"),
    ("x", 'invalid config: invalid type: string "x", expected struct OskrenMomentumOscillatorConfig'),
])
def test_omo_config_failures(fn, config, text):
    h, l, c = bars(30, 1)
    raises(ValueError, text, getattr(hexlorin, fn), h, l, c, config)


@pytest.mark.parametrize("fn", ["oskren_momentum_oscillator", "omo"])
def test_omo_validation_and_check_order(fn):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 25
    bad_config = {"nope": 1}
    raises(ValueError, "highs must not be empty", fn, [], good, good, bad_config)
    raises(ValueError, "lows has length 24, expected 25", fn, good, good[1:], good, bad_config)
    raises(ValueError, "closes must not be empty", fn, good, good, [], bad_config)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, good, good, ["x"], None)
    assert e.__notes__ == ["while processing 'closes'"]
    e = raises(ValueError, "dict keys must be strings", fn, [], good, good, {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    for position in range(3):
        arrays = [list(good), list(good), list(good)]
        arrays[position][7] = [NAN, INF, -INF][position]
        raises(ValueError, NON_FINITE, fn, *arrays, {"period": 0})


def test_omo_requires_config_and_matches_the_full_name():
    h, l, c = bars(80, 4)
    raises(TypeError, "omo() missing 1 required positional argument: 'config'", hexlorin.omo, h, l, c)
    default = hexlorin.oskren_momentum_oscillator(h, l, c)
    identical_dicts(hexlorin.omo(h, l, c, None), default)
    identical_dicts(hexlorin.omo(closes=c, lows=l, highs=h, config={}), default)
    identical_dicts(hexlorin.omo(h, l, c, {"fast_period": 5}),
                    hexlorin.oskren_momentum_oscillator(h, l, c, [None, 5, None, None]))


def test_signatures():
    expected = {
        "macd": "(closes, config=None)",
        "percentage_price_oscillator": "(prices, config=None)",
        "pvo": "(volumes, config=None)",
        "percentage_volume_oscillator": "(volumes, config=None)",
        "rsi": "(closings, config=None)",
        "oskren_momentum_oscillator": "(highs, lows, closes, config=None)",
        "omo": "(highs, lows, closes, config)",
    }
    for name, sig in expected.items():
        assert getattr(hexlorin, name).__text_signature__ == sig
