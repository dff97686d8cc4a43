"""JSON values: Python objects to JSON and back, configuration key normalisation and the
configuration reader.

Where no function of the module reaches a conversion yet, the test extension of hooks.py
calls it directly; the reader engine's own unit test (tests/cpp/test_json_record.cpp) is
compiled and run here too.
"""
import subprocess
import sys

import numpy as np
import pytest

import hexlorin as hx
from hooks import JSON_SOURCES, ROOT, build, json_hooks


@pytest.fixture(scope="module")
def hooks():
    return json_hooks()


def test_record_engine_unit(tmp_path):
    binary = build(tmp_path, "test_json_record", [ROOT / "tests/cpp/test_json_record.cpp", *JSON_SOURCES])
    run = subprocess.run([str(binary)], capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr


# ---- Python values to JSON values ----

class Indexable:
    def __index__(self):
        return 7


class FloatAndIterable:
    def __float__(self):
        return 2.5

    def __iter__(self):
        return iter([1, 2])


class BadIndex:
    def __index__(self):
        raise RuntimeError("no index")

    def __float__(self):
        return 1.5


class ListWithIndex(list):
    def __index__(self):
        return 3


@pytest.mark.parametrize(
    "value, text",
    [
        (None, "null"),
        ("abc", 'string "abc"'),
        (True, "boolean `true`"),
        (0, "integer `0`"),
        (-5, "integer `-5`"),
        (2**63, "integer `9223372036854775808`"),
        (2**64 - 1, "integer `18446744073709551615`"),
        (2**64, "floating point `1.8446744073709552e+19`"),
        (-(2**63) - 1, "floating point `-9.223372036854776e+18`"),
        (5.0, "floating point `5.0`"),
        (float("nan"), "null"),
        (float("-inf"), "null"),
        ({"b": 1, "a": 2}, '{"a": integer `2`, "b": integer `1`}'),
        ((1, 2.5, None), "[integer `1`, floating point `2.5`, null]"),
        ({7}, "[integer `7`]"),
        (b"ab", "[integer `97`, integer `98`]"),
        (range(2), "[integer `0`, integer `1`]"),
        (Indexable(), "integer `7`"),
        (FloatAndIterable(), "floating point `2.5`"),  # the number rules come first
        (BadIndex(), "floating point `1.5`"),  # a failing __index__ is discarded
        (ListWithIndex([1, 2]), "integer `3`"),
        (np.int64(7), "integer `7`"),
        (np.uint64(2**64 - 1), "integer `18446744073709551615`"),
        (np.float64("nan"), "null"),
        (np.float32(0.1), "floating point `0.10000000149011612`"),
        (np.bool_(True), "boolean `true`"),
        (np.ones((2, 2)), "[[floating point `1.0`, floating point `1.0`], [floating point `1.0`, floating point `1.0`]]"),
        # A one-element array stays an array; a zero-dimensional one is a number.
        (np.array([5]), "[integer `5`]"),
        (np.array([5.5]), "[floating point `5.5`]"),
        (np.array(5), "integer `5`"),
        (np.array(2.5), "floating point `2.5`"),
        (np.array(["a", "b"]), '[string "a", string "b"]'),
        ({"x": [{"y": (None,)}]}, '{"x": [{"y": [null]}]}'),
    ],
)
def test_any_to_json(hooks, value, text):
    assert hooks.to_json_text(value) == text


def _raising_generator():
    yield 1
    raise ValueError("x")


def _self_list():
    a = []
    a.append(a)
    return a


def _self_dict():
    d = {}
    d["d"] = d
    return d


def _deep(n):
    v = []
    for _ in range(n):
        v = [v]
    return v


@pytest.mark.parametrize(
    "value, exc, message",
    [
        ({1: 2}, ValueError, "dict keys must be strings"),
        ([{"a": {1: 2}}], ValueError, "dict keys must be strings"),
        (object(), ValueError, "unsupported Python object; expected a JSON-compatible value"),
        (10**400, ValueError, "unsupported Python object; expected a JSON-compatible value"),
        (_raising_generator(), ValueError, "x"),
        (_self_list(), RecursionError, "maximum recursion depth exceeded while converting a Python object to a JSON value"),
        (_self_dict(), RecursionError, "maximum recursion depth exceeded while converting a Python object to a JSON value"),
        (_deep(100_000), RecursionError, "maximum recursion depth exceeded while converting a Python object to a JSON value"),
        ("a\ud800", UnicodeEncodeError, None),  # never read as an iterable of characters
        ({"\udc00": 1}, UnicodeEncodeError, None),
    ],
)
def test_any_to_json_failures(hooks, value, exc, message):
    with pytest.raises(exc) as info:
        hooks.to_json_text(value)
    if message is not None:
        assert str(info.value) == message


@pytest.mark.parametrize(
    "array",
    [
        np.array([1.5, np.nan, -np.inf, 0.0]),
        np.arange(12, dtype=np.int64).reshape(3, 4)[:, ::-2],
        np.array([0, 255], dtype=np.uint8),
        np.array([-(2**63), 2**63 - 1], dtype=np.int64),
        np.array([2**64 - 1], dtype=np.uint64),
        np.array([0.1, 3.4e38], dtype=np.float32),
        np.array([True, False]),
        np.arange(8.0).reshape(2, 2, 2).transpose(2, 0, 1),
        np.array([1.0, 2.0]).astype(">f8"),
        np.array([1.5, 2.5], dtype=np.float16),
        np.array([1, "a", None], dtype=object),
        np.zeros((2, 0)),
        np.array([2**53, 2**53 + 1, -(2**53) - 1, 7], dtype=np.int64),
        np.array([2**53 + 1, 3], dtype=np.uint64),
        np.array([-3, 2**40], dtype=np.int64).astype(">i8"),
        np.array([1.5, np.inf]).astype(">f8"),
        np.arange(10.0)[::3],
        np.frombuffer(b"\0" + np.array([1.25, -0.0]).tobytes(), dtype=np.uint8)[1:].view(np.float64),
        np.array([-0.0, 5e-324, 1.7976931348623157e308]),
    ],
)
def test_numpy_arrays_read_as_their_elements(hooks, array):
    """An array converts exactly as the list of the scalars that iterating it yields."""
    def elements(a):
        return [elements(x) if isinstance(x, np.ndarray) else x for x in a]
    assert hooks.to_json_text(array) == hooks.to_json_text(elements(array))


class Items(list):
    """A list subclass, converted item by item."""


@pytest.mark.parametrize(
    "items",
    [
        [1.5, -0.0, 1e308],
        [1, -2, 2**53],
        [2**53 + 1, 1],
        [2**63, 1],
        [1, 2.5],
        [2.5, 1],
        [1.0, float("nan")],
        [float("inf")],
        [1, True],
        [True, 1],
        [1.0, None],
        (1.5, 2.5),
        (3, 2**53 + 1),
    ],
)
def test_lists_of_plain_numbers(hooks, items):
    """A list or tuple of plain numbers converts as the same items taken one by one."""
    assert hooks.to_json_text(items) == hooks.to_json_text(Items(items))
    assert _same(hooks.round_trip(items), hooks.round_trip(Items(items)))


def test_list_shrinking_during_conversion(hooks):
    items = [1, 2, 3]

    class Shrinks:
        def __float__(self):
            del items[1:]
            return 0.5

    items.insert(0, Shrinks())
    assert hooks.to_json_text(items) == "[floating point `0.5`]"


# ---- JSON values back to Python ----

def _same(a, b):
    if isinstance(b, np.ndarray):
        return isinstance(a, np.ndarray) and a.dtype == b.dtype and a.shape == b.shape and np.array_equal(a, b, equal_nan=True)
    if isinstance(b, list):
        return isinstance(a, list) and len(a) == len(b) and all(_same(x, y) for x, y in zip(a, b))
    if isinstance(b, dict):
        return isinstance(a, dict) and list(a) == list(b) and all(_same(a[k], b[k]) for k in b)
    return type(a) is type(b) and a == b


@pytest.mark.parametrize(
    "value, expected",
    [
        ([], np.array([], dtype=np.float64)),
        ([1, None, 2.5], np.array([1.0, np.nan, 2.5])),
        ([1, True], [1, True]),
        ([True, False], np.array([True, False])),
        ([True, None], [True, None]),
        ([None, None], np.array([np.nan, np.nan])),
        ([[1, 2], [3, 4]], np.array([[1.0, 2.0], [3.0, 4.0]])),
        # Null inside a row is NaN in its column, as in one-dimensional arrays.
        ([[1, None, 2], [3, 4, 5]], np.array([[1.0, np.nan, 2.0], [3.0, 4.0, 5.0]])),
        ([[1, "x", 2], [3, True, 4]], np.array([[1.0, 2.0], [3.0, 4.0]])),
        ([["a", "b"], ["c"]], np.zeros((2, 0))),
        ([[1], 2], [np.array([1.0]), 2]),
        (["a", {"k": []}], ["a", {"k": np.array([], dtype=np.float64)}]),
        ({"b": 1, "a": {"d": None, "c": "x"}}, {"a": {"c": "x", "d": None}, "b": 1}),
        (2**64 - 1, 2**64 - 1),
        (-3, -3),
        (2.0, 2.0),
        (float("inf"), None),
    ],
)
def test_json_to_py(hooks, value, expected):
    assert _same(hooks.round_trip(value), expected)


def test_json_to_py_ragged_rows(hooks):
    with pytest.raises(ValueError, match=r"^invalid length: 1, but expected 2$"):
        hooks.round_trip([[1, 2], [3]])
    with pytest.raises(ValueError, match=r"^invalid length: 3, but expected 2$"):
        hooks.round_trip([[1, 2], [3, 4], [5, None, 6]])


@pytest.mark.parametrize(
    "view",
    [
        lambda m: m,
        lambda m: m.T,
        lambda m: m[::-1, ::-1],
        lambda m: m[:, ::2],
        lambda m: np.broadcast_to(m[0], (3, 4)),  # zero row stride
        lambda m: m[:0],
    ],
)
def test_f64_matrix_rows_in_logical_order(hooks, view):
    m = view(np.arange(12.0).reshape(3, 4))
    assert hooks.matrix_rows(m) == m.tolist()


# ---- configuration reading (alma reads ALMAConfig: period u32, offset f64, sigma f64) ----

VALUES = np.linspace(1.0, 2.0, 12)


def _alma(config):
    return hx.alma(VALUES, config)


@pytest.mark.parametrize(
    "config, same_as",
    [
        ({}, None),
        ({"period": None}, None),
        ([None, None, None], None),
        ([5, None, None], {"period": 5}),
        ([5, 0.5, 3], {"period": 5, "offset": 0.5, "sigma": 3.0}),
        ({"offset": 1}, {"offset": 1.0}),
        ({"period": 5, "sigma": 2}, {"sigma": 2.0, "period": 5}),
        ({"period": "x", "period_": 5}, {"period": 5}),  # the greater spelling wins
    ],
)
def test_config_read(config, same_as):
    assert np.array_equal(_alma(config), _alma(same_as), equal_nan=True)


ONE_OF = "expected one of `period`, `offset`, `sigma`"


@pytest.mark.parametrize(
    "config, message",
    [
        ([], "invalid length 0, expected struct ALMAConfig with 3 elements"),
        ([9, 0.85], "invalid length 2, expected struct ALMAConfig with 3 elements"),
        ([9, 0.85, 6.0, "x"], "invalid length 4, expected fewer elements in array"),
        ([9, "x"], 'invalid type: string "x", expected f64'),  # an item's fault before the length
        ({"period": 14.0}, "invalid type: floating point `14.0`, expected u32"),
        ({"period": -1}, "invalid value: integer `-1`, expected u32"),
        ({"period": 2**32}, "invalid value: integer `4294967296`, expected u32"),
        ({"period": 2**64}, "invalid type: floating point `1.8446744073709552e+19`, expected u32"),
        ({"period": "14"}, 'invalid type: string "14", expected u32'),
        ({"period": True}, "invalid type: boolean `true`, expected u32"),
        ({"period": [14]}, "invalid type: sequence, expected u32"),
        ({"period": np.array([14])}, "invalid type: sequence, expected u32"),
        ({"period": {}}, "invalid type: map, expected u32"),
        ({"offset": "0.6"}, 'invalid type: string "0.6", expected f64'),
        ({"sigma": False}, "invalid type: boolean `false`, expected f64"),
        ({"Period": 14}, "unknown field `Period`, " + ONE_OF),
        ({"zz": 1, "period": "x"}, 'invalid type: string "x", expected u32'),
        ({"aa": 1, "period": "x"}, "unknown field `aa`, " + ONE_OF),
        ({"period": 5, "period_": "x"}, 'invalid type: string "x", expected u32'),
        ({"fast_Period": 1, "max_hold_bars": 2}, "unknown field `fastPeriod`, " + ONE_OF),
        ({"x_\u00df": 1}, "unknown field `xSS`, " + ONE_OF),
        ({"size_\u00e9": 1}, "unknown field `size\u00c9`, " + ONE_OF),
        ({"a_\ufb01": 1}, "unknown field `aFI`, " + ONE_OF),
        ({"Fast_Period": 1}, "unknown field `FastPeriod`, " + ONE_OF),
        ({"_": 1, "": 2}, "unknown field ``, " + ONE_OF),
        ({"outer_key": {"inner_key": 1}}, "unknown field `outerKey`, " + ONE_OF),
        (5, "invalid type: integer `5`, expected struct ALMAConfig"),
        (2**63, "invalid type: integer `9223372036854775808`, expected struct ALMAConfig"),
        (-1, "invalid type: integer `-1`, expected struct ALMAConfig"),
        (14.0, "invalid type: floating point `14.0`, expected struct ALMAConfig"),
        (1e16, "invalid type: floating point `1e+16`, expected struct ALMAConfig"),
        (2.5e20, "invalid type: floating point `2.5e+20`, expected struct ALMAConfig"),
        (1e15, "invalid type: floating point `1000000000000000.0`, expected struct ALMAConfig"),
        (1.5e-7, "invalid type: floating point `1.5e-7`, expected struct ALMAConfig"),
        (0.00001, "invalid type: floating point `0.00001`, expected struct ALMAConfig"),
        (-0.0, "invalid type: floating point `-0.0`, expected struct ALMAConfig"),
        (float("nan"), "invalid type: null, expected struct ALMAConfig"),
        (True, "invalid type: boolean `true`, expected struct ALMAConfig"),
        ("x", 'invalid type: string "x", expected struct ALMAConfig'),
        ('q"\\\t\r\n\0', 'invalid type: string "q\\"\\\\\\t\\r\\n\\0", expected struct ALMAConfig'),
        ("e\u0301\u00a0\x7f\u00e9", 'invalid type: string "e\\u{301}\\u{a0}\\u{7f}\u00e9", expected struct ALMAConfig'),
    ],
)
def test_config_reader_messages(config, message):
    with pytest.raises(ValueError) as info:
        _alma(config)
    assert str(info.value) == "invalid config: " + message


def test_config_read_after_emptiness_check():
    with pytest.raises(ValueError, match="^values must not be empty$"):
        hx.alma([], {"period": "x"})


def test_config_conversion_failure_carries_note():
    with pytest.raises(ValueError) as info:
        _alma({"a": {1: 2}})
    assert str(info.value) == "dict keys must be strings"
    assert info.value.__notes__ == ["while processing 'config'"]


# ---- plain dicts are read straight into the record; nothing else may differ ----
# A dict subclass always takes the general route (Python value -> JSON value -> camelCase keys ->
# record), so the same items in one are the oracle: the same result, or an exception of the same
# type with the same text and notes, raised at the same point among the argument checks.

class Dict(dict):
    pass


class Int(int):
    pass


HIGHS, LOWS = VALUES + 1.0, VALUES - 1.0
CALLS = {
    "alma": lambda config: hx.alma(VALUES, config),
    "kama": lambda config: hx.kama(VALUES, config),
    "adx": lambda config: hx.adx(HIGHS, LOWS, VALUES, config),
    "aroon": lambda config: hx.aroon(HIGHS, LOWS, config),
    # the array checks come between converting the configuration and reading it
    "alma, no values": lambda config: hx.alma([], config),
    "aroon, lows short": lambda config: hx.aroon(HIGHS, LOWS[:-1], config),
    # whole JSON values taken from the argument
    "warmup": lambda config: hx.calculate_indicator_warmup("macd", config),
    "run_strategy": lambda config: hx.run_strategy("buy_and_hold", {"closes": [1.0, 2.0]}, config),
}


def _outcome(call, config):
    try:
        return "returned", call(config)
    except Exception as e:  # the exception is the outcome
        return type(e), str(e), getattr(e, "__notes__", None)


@pytest.mark.parametrize(
    "call, config",
    [
        # read directly
        ("alma", {}),
        ("alma", {"period": 5}),
        ("alma", {"period": 5, "offset": 0.5, "sigma": 3}),  # an int for a float field
        ("alma", {"offset": 2**53 + 1, "sigma": -(2**63)}),  # rounded to the nearest double
        ("alma", {"period": 2**32 - 1}),
        ("alma", {"period": None, "offset": float("nan"), "sigma": float("-inf")}),  # all absent
        ("alma", {"period": float("nan")}),
        ("alma", {"period_": 5, "sigma__": 2.0}),  # keys that normalise to field names
        ("kama", {"period": 5, "fast": 2, "slow": 30}),
        ("adx", {"period": 3}),
        ("aroon", {"period": 4}),
        # refused by a field, or ambiguous after normalisation
        ("alma", {"period": True}),
        ("alma", {"sigma": False}),
        ("alma", {"period": 14.0}),
        ("alma", {"period": -1}),
        ("alma", {"period": 2**32}),
        ("alma", {"sigma": "2"}),
        ("alma", {"period": "\u00e9"}),
        ("alma", {"period": 5, "period_": 6}),
        ("alma", {"period_": 6, "period": 5}),
        ("alma", {"period": "x", "period_": 5}),
        ("alma", {"_period": 5}),
        ("alma", {"Period": 5}),
        ("alma", {"period": 5, "zz": 1}),
        ("kama", {"fast": 0, "slow": -1}),
        ("adx", {"period": "x"}),
        # values and keys only the general route takes
        ("alma", {"sigma": 2**63}),
        ("alma", {"sigma": 2**64}),
        ("alma", {"sigma": 10**400}),  # no JSON value: fails while converting, with the note
        ("alma", {"period": Int(5)}),
        ("alma", {"period": np.int64(5)}),
        ("alma", {"period": [5]}),
        ("alma", {"period": {"a": 1}}),
        ("alma", {"period": "\ud800"}),
        ("alma", {"period": 5, "x\ud800": 1}),
        ("alma", {"a_\u00df": 1}),
        ("alma", {"p\u00e9riod": 1}),
        ("alma", {1: 2}),
        ("alma", {"period": 5, **{f"k{i}": i for i in range(8)}}),  # more entries than the short cut holds
        # the order among the argument checks
        ("alma, no values", {"period": 5}),
        ("alma, no values", {"period": "x"}),
        ("alma, no values", {1: 2}),
        ("aroon, lows short", {"period": "x"}),
        ("aroon, lows short", {1: 2}),
        # whole values
        ("warmup", {"fast_period": 20, "signalPeriod": 20}),
        ("warmup", {"fast_period": 20, "fastPeriod": 30}),
        ("run_strategy", {}),
        ("run_strategy", {"period": 14}),
    ],
)
def test_plain_dict_same_as_general_route(call, config):
    fast, general = _outcome(CALLS[call], config), _outcome(CALLS[call], Dict(config))
    if fast[0] == "returned":
        assert general[0] == "returned" and _same(fast[1], general[1])
    else:
        assert fast == general


TOO_DEEP = "maximum recursion depth exceeded while converting a Python object to a JSON value"


def _deep_dicts(n):
    v = {}
    for _ in range(n):
        v = {"a": v}
    return v


@pytest.mark.parametrize("deep", [_deep(100_000), _deep_dicts(100_000), _self_list(), _self_dict()],
                         ids=["lists", "dicts", "self-list", "self-dict"])
@pytest.mark.parametrize("wrap", [dict, Dict], ids=["dict", "subclass"])
def test_deep_configuration_fails_with_one_text(deep, wrap):
    """Nesting far beyond any stack fails cleanly, with the same text on every interpreter."""
    outcome = _outcome(lambda config: hx.alma(VALUES, config), wrap(period=deep))
    assert outcome == (RecursionError, TOO_DEEP, ["while processing 'config'"])


def test_plain_dict_and_general_route_alike_near_the_recursion_limit():
    """At every depth of the caller's stack, up to the interpreter's limit, a plain dict and the
    same entries in a dict subclass (the general road) give the same outcome."""
    plain, general = {"period": 5}, Dict(period=5)
    call = CALLS["alma"]
    outcomes = []

    def descend():
        outcomes.append((_outcome(call, plain), _outcome(call, general)))
        descend()

    with pytest.raises(RecursionError):
        descend()
    assert len(outcomes) > 100
    for fast, slow in outcomes:
        if fast[0] == "returned":
            assert slow[0] == "returned" and _same(fast[1], slow[1])
        else:
            assert fast == slow and fast[0] is RecursionError


# A record without fields, read by a strategy runner (its own message wrapping).
@pytest.mark.parametrize(
    "config, message",
    [
        ({"period": 14}, "unknown field `period`, there are no fields"),
        ([1], "invalid length 1, expected fewer elements in array"),
        (None, None),
        ({}, None),
        ([], None),
    ],
)
def test_config_without_fields(config, message):
    closes = {"closes": [1.0, 2.0, 3.0]}
    if message is None:
        assert hx.run_strategy("buy_and_hold", closes, config).tolist() == [1, 0, 0]
        return
    with pytest.raises(ValueError) as info:
        hx.run_strategy("buy_and_hold", closes, config)
    assert str(info.value) == "Config error: Invalid config for BuyAndHoldConfig: " + message


@pytest.mark.parametrize("closes", [np.array([5.0]), np.array([1, 2, 3], dtype=np.int32), np.arange(4.0)[::-1]])
def test_numpy_series_inside_input(closes):
    """A one-element array inside the input is a one-element series, not a number."""
    expected = [1] + [0] * (len(closes) - 1)
    assert hx.run_strategy("buy_and_hold", {"closes": closes}).tolist() == expected


def test_no_reference_leaks():
    class Key(str):
        pass

    key, item, number = Key("period"), Indexable(), 2.5
    config = {key: [item, number, {"a_b": (item,)}]}
    before = [sys.getrefcount(x) for x in (key, item, number, config)]
    for _ in range(200):
        with pytest.raises(ValueError):
            _alma(config)
        with pytest.raises(ValueError):
            _alma([item, {1: item}])
        _alma({"period": item, "sigma": number})
    assert [sys.getrefcount(x) for x in (key, item, number, config)] == before
