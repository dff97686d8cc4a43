"""run_strategy over NumPy arrays and lists of plain numbers: whatever form a series takes, the
call gives what converting it item by item gives (the same signals, or the same exception with
the same text), and an array read in place is never seen changed by the caller's code."""
import math

import numpy as np
import pytest

import hexlorin

N = 64


class Items(list):
    """A list subclass: converted item by item, never packed or read in place (the reference)."""


def reference(value):
    """The same value with every list made an Items, so it takes the item-by-item road."""
    if isinstance(value, list):
        return Items(reference(v) for v in value)
    return value


def walk(seed, n=N):
    rng = np.random.default_rng(seed)
    return 100.0 + np.cumsum(rng.standard_normal(n))


def with_value(series, at, value):
    out = series.copy()
    out[at] = value
    return out


BASE = walk(1)
BIG = np.array([2**53 + 1, 2**62, -(2**53) - 3] + list(range(100, 100 + N - 3)), dtype=np.int64)
READ_ONLY = BASE.copy()
READ_ONLY.flags.writeable = False
OBJECTS = np.array(list(BASE), dtype=object)

# Each a series as a NumPy array; the road it takes depends on its dtype, layout and values.
ARRAYS = {
    "float64": BASE,
    "nan first": with_value(BASE, 0, math.nan),
    "nan middle": with_value(BASE, N // 2, math.nan),
    "nan last": with_value(BASE, -1, math.nan),
    "inf middle": with_value(BASE, N // 2, math.inf),
    "-inf last": with_value(BASE, -1, -math.inf),
    "float32": BASE.astype(np.float32),
    "float32 nan": with_value(BASE, 3, math.nan).astype(np.float32),
    "float16": BASE.astype(np.float16),
    "int64": BASE.astype(np.int64),
    "int64 beyond 2^53": BIG,
    "uint8": (BASE % 200).astype(np.uint8),
    "uint64 top": np.array([2**64 - 1] * N, dtype=np.uint64),
    "bool": BASE > 100.0,
    "byte-swapped float": BASE.astype(">f8"),
    "byte-swapped nan": with_value(BASE, 5, math.nan).astype(">f8"),
    "byte-swapped int": BASE.astype(">i8"),
    "strided": walk(2, 2 * N)[::2],
    "reversed": BASE[::-1],
    "read-only": READ_ONLY,
    "unaligned": np.frombuffer(b"\0" + BASE.tobytes(), dtype=np.uint8)[1:].view(np.float64),
    "empty": np.zeros(0),
    "one": np.array([101.5]),
    "0-d": np.array(101.5),
    "2-D": BASE.reshape(2, -1),
    "2-D one column": BASE.reshape(-1, 1),
    "object floats": OBJECTS,
    "object with text": np.array([1.0, "x"] * (N // 2), dtype=object),
}


def outcome(call):
    try:
        return "ok", call().tolist()
    except Exception as e:  # the type and text are what is compared
        return type(e), str(e)


def forms(array):
    """The array, its tolist() and the item-by-item reference of it."""
    return {"array": array, "list": array.tolist(), "items": reference(array.tolist())}


# (strategy, the key the series goes under, the rest of the input, configuration)
SHAPES = [
    ("rsi", "closes", {}, {"period": 5}),
    ("buy_and_hold", "closes", {"highs": BASE + 1.0}, None),
    ("sma_vwap_crossover", "volumes", {"closes": BASE, "highs": BASE + 1.0, "lows": BASE - 1.0}, {}),
    ("sma_vwap_crossover", "highs", {"closes": BASE, "lows": BASE - 1.0, "volumes": np.full(N, 1e6)}, {}),
    ("balance_of_power", "opens", {"closes": BASE, "highs": BASE + 2.0, "lows": BASE - 2.0}, None),
    ("buy_and_hold", "timestamps", {"closes": BASE}, None),
]


@pytest.mark.parametrize("shape", SHAPES, ids=lambda s: f"{s[0]}-{s[1]}")
@pytest.mark.parametrize("name", list(ARRAYS))
def test_input_series_in_every_form(shape, name):
    id_, key, rest, config = shape
    got = {form: outcome(lambda: hexlorin.run_strategy(id_, {**rest, key: value}, config))
           for form, value in forms(ARRAYS[name]).items()}
    assert got["array"] == got["items"] and got["list"] == got["items"]


@pytest.mark.parametrize("id_", ["correlation_pair_trading", "correlation_mean_reversion",
                                 "cointegration_pair_trading"])
@pytest.mark.parametrize("name", list(ARRAYS))
def test_second_closes_in_every_form(id_, name):
    closes = walk(3)
    config = {"period": 10, "betaPeriod": 20} if id_.startswith("coint") else {"period": 10}
    got = {form: outcome(lambda: hexlorin.run_strategy(id_, {"closes": closes}, {**config, "second_closes": value}))
           for form, value in forms(ARRAYS[name]).items()}
    assert got["array"] == got["items"] and got["list"] == got["items"]


@pytest.mark.parametrize(
    "input_, message",
    [
        ({"closes": ARRAYS["nan first"]}, "closes must be an array of numbers"),
        ({"closes": ARRAYS["byte-swapped nan"]}, "closes must be an array of numbers"),
        ({"closes": ARRAYS["bool"]}, "closes must be an array of numbers"),
        ({"closes": ARRAYS["2-D"]}, "closes must be an array of numbers"),
        ({"closes": ARRAYS["0-d"]}, "input.closes is required"),
        ({"closes": BASE, "highs": ARRAYS["inf middle"]}, "highs must be an array of numbers"),
        ({"closes": BASE, "volumes": ARRAYS["float32 nan"]}, "volumes must be an array of numbers"),
        # the keys are read in their fixed order, whatever the dict's order
        ({"lows": ARRAYS["nan last"], "opens": ARRAYS["nan first"], "closes": BASE}, "opens must be an array of numbers"),
        ({"highs": ARRAYS["nan last"], "closes": ARRAYS["nan first"]}, "closes must be an array of numbers"),
    ],
)
def test_non_numbers_fail_the_series(input_, message):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy("buy_and_hold", input_)
    assert str(info.value) == message


def test_absent_and_empty_series():
    # None leaves a series absent (the closes stand in); an empty array is a present, empty series
    assert hexlorin.run_strategy("balance_of_power", {"closes": BASE, "opens": None, "highs": None}).shape == (N,)
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy("balance_of_power", {"closes": BASE, "opens": np.zeros(0)})
    absent = outcome(lambda: hexlorin.run_strategy("balance_of_power", {"closes": BASE, "opens": Items()}))
    assert (ValueError, str(info.value)) == absent


def test_integers_become_the_nearest_double():
    # 2^53 + 1 has no double of its own: it reads as 2^53, as float() gives it
    big = np.array([2**53 + 1, 2**53 + 3, 2**63 - 1], dtype=np.int64)
    closes = np.array([float(v) for v in big.tolist()])
    config = {"period": 2}
    as_ints = outcome(lambda: hexlorin.run_strategy("correlation_pair_trading", {"closes": closes},
                                                    {**config, "secondCloses": big}))
    as_floats = outcome(lambda: hexlorin.run_strategy("correlation_pair_trading", {"closes": closes},
                                                      {**config, "secondCloses": closes}))
    assert as_ints == as_floats


class Unconvertible:
    pass


@pytest.mark.parametrize(
    "input_, config, expected",
    [
        # a value under a key that is not read is still converted, in the dict's order
        ({"closes": BASE, "other": Unconvertible()}, None,
         (ValueError, "unsupported Python object; expected a JSON-compatible value")),
        ({"other": Unconvertible(), "closes": ARRAYS["nan first"]}, None,
         (ValueError, "unsupported Python object; expected a JSON-compatible value")),
        ({"closes": ARRAYS["nan first"], "other": {1: 2}}, None, (ValueError, "dict keys must be strings")),
        ({"closes": BASE, "other": np.array([Unconvertible()])}, None,
         (ValueError, "unsupported Python object; expected a JSON-compatible value")),
        # the configuration is converted first, and its failure wins
        ({"closes": ARRAYS["nan first"], "other": Unconvertible()}, {"x": Unconvertible()},
         (ValueError, "unsupported Python object; expected a JSON-compatible value")),
        ({"closes": ARRAYS["nan first"]}, {"secondCloses": ARRAYS["nan middle"]},
         (ValueError, "closes must be an array of numbers")),
        ({"closes": BASE}, {"secondCloses": ARRAYS["nan middle"]},
         (ValueError, "Config error: Invalid config for CorrelationPairConfig: invalid type: null, expected f64")),
        ({"closes": BASE}, {"secondCloses": ARRAYS["bool"]},
         (ValueError, "Config error: Invalid config for CorrelationPairConfig: invalid type: boolean `true`, "
                      "expected f64")),
    ],
)
def test_failures_and_their_order(input_, config, expected):
    assert outcome(lambda: hexlorin.run_strategy("correlation_pair_trading", input_, config)) == expected
    reference_input = {k: reference(v.tolist()) if isinstance(v, np.ndarray) and v.dtype != object else v
                       for k, v in input_.items()}
    assert outcome(lambda: hexlorin.run_strategy("correlation_pair_trading", reference_input, config)) == expected


class Rewrites:
    """Converting it (as an iterable) writes into an array of the same input dict."""

    def __init__(self, target, value):
        self.target, self.value = target, value

    def __iter__(self):
        self.target[:] = self.value
        return iter([])


@pytest.mark.parametrize("value", [math.nan, 1e6])
def test_an_array_is_read_before_later_values_run_code(value):
    # the closes are read when the dict reaches them: code run by a later value cannot change
    # what the strategy sees (a NaN written afterwards is neither refused nor used)
    closes = walk(4)
    expected = hexlorin.run_strategy("rsi", {"closes": closes.copy()}, {"period": 5})
    got = hexlorin.run_strategy("rsi", {"closes": closes, "zz": Rewrites(closes, value)}, {"period": 5})
    assert got.tolist() == expected.tolist()
    assert np.array_equal(closes, np.full(closes.shape, value), equal_nan=True)  # the write did happen

