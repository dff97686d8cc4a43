"""JSON values: Python objects to JSON and back, configuration key normalisation and the
configuration reader.

Where no function of the module reaches a conversion yet, a small test extension
(tests/cpp/json_hooks.cpp) is compiled from the sources and calls it directly; the reader
engine's own unit test (tests/cpp/test_json_record.cpp) is compiled and run here too.
"""
import concurrent.futures
import importlib.util
import math
import os
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

import numpy as np
import pytest

import hexlorin as hx

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
JSON_SOURCES = sorted((SRC / "json").glob("*.cpp"))


def _compiler():
    cxx = os.environ.get("CXX") or shutil.which("g++") or shutil.which("c++")
    if not cxx or not SRC.is_dir():
        pytest.skip("needs a C++ compiler and the source tree")
    return cxx


def _build(out_dir, name, sources, flags, link_flags):
    """Compiles the sources in parallel and links them into out_dir/name."""
    cxx = _compiler()
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    common = [cxx, "-std=c++2b", "-O0", "-fPIC", "-Wall", "-Wextra", "-ffp-contract=off", f"-I{SRC}", *flags]

    def compile_one(src):
        obj = out_dir / (src.parent.name + "_" + src.stem + ".o")
        subprocess.run([*common, "-c", str(src), "-o", str(obj)], check=True, env=env, capture_output=True)
        return obj

    with concurrent.futures.ThreadPoolExecutor() as pool:
        objects = list(pool.map(compile_one, sources))
    target = out_dir / name
    subprocess.run([cxx, *map(str, objects), *link_flags, "-o", str(target)], check=True, env=env, capture_output=True)
    return target


@pytest.fixture(scope="module")
def hooks(tmp_path_factory):
    out = tmp_path_factory.mktemp("json_hooks")
    sources = [ROOT / "tests/cpp/json_hooks.cpp", *JSON_SOURCES, SRC / "indicators/error.cpp"] + [
        SRC / "python" / f for f in ("json_convert.cpp", "convert.cpp", "pyref.cpp", "numpy.cpp")
    ]
    flags = [f"-I{sysconfig.get_paths()['include']}", f"-I{np.get_include()}",
             "-DNPY_NO_DEPRECATED_API=NPY_2_0_API_VERSION"]
    path = _build(out, "json_hooks" + sysconfig.get_config_var("EXT_SUFFIX"), sources, flags, ["-shared"])
    spec = importlib.util.spec_from_file_location("json_hooks", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def test_record_engine_unit(tmp_path):
    binary = _build(tmp_path, "test_json_record", [ROOT / "tests/cpp/test_json_record.cpp", *JSON_SOURCES], [], [])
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
        (_self_list(), RecursionError, None),
        (_self_dict(), RecursionError, None),
        (_deep(100_000), RecursionError, None),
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
    ],
)
def test_numpy_arrays_read_as_their_elements(hooks, array):
    """An array converts exactly as the list of the scalars that iterating it yields."""
    def elements(a):
        return [elements(x) if isinstance(x, np.ndarray) else x for x in a]
    assert hooks.to_json_text(array) == hooks.to_json_text(elements(array))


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
    with pytest.raises(ValueError, match=r"^invalid length 1, but expected 2$"):
        hooks.round_trip([[1, 2], [3]])
    with pytest.raises(ValueError, match=r"^invalid length 3, but expected 2$"):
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


# ---- configuration reading through run_strategy ----

CLOSES = {"closes": [1.0, 2.0, 3.0]}
PREFIX = "Config error: Invalid config for BuyAndHoldConfig: "


@pytest.mark.parametrize(
    "config, message",
    [
        ({"period": 14}, "unknown field `period`, there are no fields"),
        ({"max_hold_bars": 1}, "unknown field `maxHoldBars`, there are no fields"),
        ({"x_\u00df": 1}, "unknown field `xSS`, there are no fields"),
        ({"size_\u00e9": 1}, "unknown field `size\u00c9`, there are no fields"),
        ({"Fast_Period": 1}, "unknown field `FastPeriod`, there are no fields"),
        ({"_": 1, "": 2}, "unknown field ``, there are no fields"),
        ([1], "invalid length 1, expected fewer elements in array"),
        (5, "invalid type: integer `5`, expected struct BuyAndHoldConfig"),
        (2**63, "invalid type: integer `9223372036854775808`, expected struct BuyAndHoldConfig"),
        (-1, "invalid type: integer `-1`, expected struct BuyAndHoldConfig"),
        (14.0, "invalid type: floating point `14.0`, expected struct BuyAndHoldConfig"),
        (1e16, "invalid type: floating point `1e+16`, expected struct BuyAndHoldConfig"),
        (1.5e-7, "invalid type: floating point `1.5e-7`, expected struct BuyAndHoldConfig"),
        (0.00001, "invalid type: floating point `0.00001`, expected struct BuyAndHoldConfig"),
        (-0.0, "invalid type: floating point `-0.0`, expected struct BuyAndHoldConfig"),
        (float("nan"), "invalid type: null, expected struct BuyAndHoldConfig"),
        (True, "invalid type: boolean `true`, expected struct BuyAndHoldConfig"),
        ("x", 'invalid type: string "x", expected struct BuyAndHoldConfig'),
        ('q"\\\t\r\n\0', 'invalid type: string "q\\"\\\\\\t\\r\\n\\0", expected struct BuyAndHoldConfig'),
        ("e\u0301\u00a0\x7f\u00e9", 'invalid type: string "e\\u{301}\\u{a0}\\u{7f}\u00e9", expected struct BuyAndHoldConfig'),
    ],
)
def test_config_reader_messages(config, message):
    with pytest.raises(ValueError) as info:
        hx.run_strategy("buy_and_hold", CLOSES, config)
    assert str(info.value) == PREFIX + message


@pytest.mark.parametrize("config", [None, {}, []])
def test_config_without_fields_accepts_empty(config):
    assert hx.run_strategy("buy_and_hold", CLOSES, config).tolist() == [1, 0, 0]


def test_config_conversion_failure_carries_note():
    with pytest.raises(ValueError) as info:
        hx.run_strategy("buy_and_hold", CLOSES, {"a": {1: 2}})
    assert str(info.value) == "dict keys must be strings"
    assert info.value.__notes__ == ["while processing 'config'"]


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
            hx.run_strategy("buy_and_hold", CLOSES, config)
        with pytest.raises(ValueError):
            hx.run_strategy("buy_and_hold", CLOSES, [item, {1: item}])
    assert [sys.getrefcount(x) for x in (key, item, number, config)] == before
