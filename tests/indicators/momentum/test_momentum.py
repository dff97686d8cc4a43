"""Checks that run across several momentum indicators: MACD and the percentage price and
volume oscillators against one reference of two exponential averages and a signal average; the
argument conversion, configuration records and signatures of the config functions; and the
worked values, period failures and argument order of the stochastic, Williams %R, ultimate
oscillator, rate of change, momentum index and Qstick.

Results are compared bit for bit with plain loops from tests/reference.py; exact sums
(fractions) decide where a window sums to zero.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, identical_dicts, raises
from reference import exact_zero, macd_ref, momentum_ref, oscillator_ref, ppo_ref, pvo_ref, rsi_ref
from samples import hlc_bars as bars, ohlc_bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"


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


@pytest.mark.parametrize("name", list(OSCILLATORS))
def test_random_signed_values_with_cancellations(name):
    rng = np.random.default_rng(5)
    values = rng.choice([-3e15, -1.0, 0.0, 1.0, 3e15, 0.5], 300).tolist()
    for periods in ([2, 3, 2], [3, 2, 4], [5, 5, 3]):
        identical_dicts(getattr(hexlorin, name)(values, periods), OSCILLATORS[name](values, *periods))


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


# ---------------------------------------------------------------- worked values

HLC = ([10, 11, 12, 13, 12], [8, 9, 10, 11, 10], [9, 10, 11, 12, 11])


@pytest.mark.parametrize("fn, args, expected", [
    ("williams_r", (*HLC, {"period": 3}), [-50.0, -33.33333333333333, -25.0, -25.0, -66.66666666666666]),
    ("ultimate_oscillator", ([10, 12, 11, 14], [9, 10, 9, 11], [10, 11, 10, 13], [1, 2, 3]),
     [NAN, NAN, 51.42857142857143, 70.83333333333333]),
    ("uo", (*HLC, {"period1": 1, "period2": 2, "period3": 3}), [NAN, NAN, 50.0, 50.0, 50.0]),
    ("price_rate_of_change", ([100, 110, 121, 100], {"period": 2}), [0.0, 0.0, 20.999999999999996, -9.090909090909093]),
    ("price_rate_of_change", ([100, 110, 121, 100], [1]),
     [0.0, 10.000000000000009, 10.000000000000009, -17.355371900826444]),
    ("price_rate_of_change", ([100, 110, 121], None), [0.0, 0.0, 0.0]),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 3}), [NAN, NAN, 3.0, 5.0, 7.0]),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 6}), [NAN] * 5),
    ("momentum_index", ([1, 2, 4, 7, 11], {"period": 1}), [0.0] * 5),
    ("qstick", ([1, 2, 3], [2, 2, 5], {"period": 2}), [NAN, 0.5, 1.0]),
])
def test_worked_values(fn, args, expected):
    identical(getattr(hexlorin, fn)(*args), expected)


@pytest.mark.parametrize("fn, args, config, text", [
    ("price_rate_of_change", ([1.0, 2.0],), {"period": 0}, PERIOD_ZERO),
    ("price_rate_of_change", ([1.0, 2.0],), [0], PERIOD_ZERO),
    ("momentum_index", ([1.0, 2.0],), {"period": 0}, "period must be greater than zero"),
    ("qstick", ([1.0, 2.0], [1.0, 2.0]), {"period": 0}, "period must be greater than zero"),
    ("price_rate_of_change", ([1.0, 2.0],), {"periods": 2},
     "invalid config: unknown field `periods`, expected `period`"),
    ("momentum_index", ([1.0, 2.0],), [],
     "invalid config: invalid length 0, expected struct MomentumIndexConfig with 1 element"),
    ("qstick", ([1.0, 2.0], [1.0, 2.0]), [],
     "invalid config: invalid length 0, expected struct QstickConfig with 1 element"),
    ("price_rate_of_change", ([1.0, 2.0],), 3,
     "invalid config: invalid type: integer `3`, expected struct PriceRateOfChangeConfig"),
    ("momentum_index", ([1.0, 2.0],), {"period": True}, "invalid config: invalid type: boolean `true`, expected u32"),
])
def test_single_period_failures(fn, args, config, text):
    raises(ValueError, text, getattr(hexlorin, fn), *args, config)


# ---------------------------------------------------------------- argument checks in call order

@pytest.mark.parametrize("fn, names", [
    ("stochastic_oscillator", ["highs", "lows", "closes"]),
    ("williams_r", ["highs", "lows", "closings"]),
    ("ultimate_oscillator", ["highs", "lows", "closings"]),
    ("uo", ["highs", "lows", "closings"]),
    ("qstick", ["opens", "closes"]),
    ("price_rate_of_change", ["values"]),
    ("momentum_index", ["prices"]),
])
def test_arrays_are_validated_before_the_configuration(fn, names):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 20
    zero = {"period": 0, "kPeriod": 0, "period1": 0}  # refused only after validation
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] + [good] * (len(names) - 1)), zero)
    if len(names) > 1:
        raises(ValueError, f"{names[-1]} must not be empty", fn, *([good] * (len(names) - 1) + [[]]), zero)
        raises(ValueError, f"{names[-1]} has length 19, expected 20", fn, *([good] * (len(names) - 1) + [good[1:]]),
               zero)
    e = raises(ValueError, "could not convert string to float: 'x'", fn, *([good] * (len(names) - 1) + [["x"]]))
    assert e.__notes__ == [f"while processing '{names[-1]}'"]
    e = raises(ValueError, "dict keys must be strings", fn, *([[]] * len(names)), {1: 2})
    assert e.__notes__ == ["while processing 'config'"]


def test_inputs_are_left_untouched_and_read_in_index_order():
    _, h, l, c = ohlc_bars(50, 3)
    keep = [a.copy() for a in (h, l, c)]
    reversed_view = c[::-1]
    identical(hexlorin.momentum_index(reversed_view, [3]), momentum_ref(list(reversed_view), 3))
    hexlorin.stochastic_oscillator(h, l, c)
    hexlorin.uo(h, l, c)
    for before, after in zip(keep, (h, l, c)):
        identical(after, before)
