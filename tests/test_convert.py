"""How array-like arguments and integer parameters become series and periods."""
import math

import numpy as np
import pytest

import hexlorin

VALUES = [3.0, 1.0, 4.0, 1.0, 5.0, 9.0, 2.0, 6.0]
EXPECTED = hexlorin.sma(np.array(VALUES), 3)


class Floaty:
    def __init__(self, v):
        self.v = v

    def __float__(self):
        return self.v


class Indexy:
    def __init__(self, v):
        self.v = v

    def __index__(self):
        return self.v


class Labelled:
    """A sequence indexed by labels, not positions, that iterates over its values."""

    def __init__(self, values):
        self.values = list(values)
        self.labels = [100 + i for i in range(len(self.values))]

    def __len__(self):
        return len(self.values)

    def __iter__(self):
        return iter(self.values)

    def __getitem__(self, label):
        return self.values[self.labels.index(label)]


def misaligned(values):
    raw = np.zeros(len(values) * 8 + 1, dtype=np.uint8)
    arr = raw[1:].view(np.float64)
    arr[:] = values
    assert not arr.flags.aligned
    return arr


@pytest.mark.parametrize(
    "make",
    [
        lambda v: np.array(v),
        lambda v: np.array([x for pair in zip(v, [99.0] * len(v)) for x in pair])[::2],  # strided view
        lambda v: np.array(v[::-1])[::-1],  # reversed view
        lambda v: np.array(v, dtype=">f8"),  # byte-swapped
        misaligned,
        lambda v: np.array(v, dtype=np.int64),
        lambda v: np.array(v, dtype=np.float32),
        lambda v: [int(x) for x in v],
        lambda v: tuple(v),
        lambda v: [Floaty(x) for x in v],
        lambda v: [Indexy(int(x)) for x in v],
        lambda v: [np.float32(x) for x in v],
        lambda v: [str(x) for x in v],  # numeric text goes through NumPy's conversion
        Labelled,
        lambda v: iter(v),
    ],
    ids=["f64", "strided", "reversed", "byteswapped", "misaligned", "int64", "float32", "ints", "tuple",
         "__float__", "__index__", "numpy-scalars", "text", "labelled", "iterator"],
)
def test_array_like_routes_give_the_same_values(make):
    arg = make(VALUES)
    if isinstance(arg, type(iter([]))):
        # a bare iterator is no sequence and NumPy makes a 0-d object array of it
        with pytest.raises(TypeError):
            hexlorin.sma(arg, 3)
        return
    np.testing.assert_array_equal(hexlorin.sma(arg, 3), EXPECTED)


def test_none_in_a_list_becomes_nan():
    np.testing.assert_array_equal(hexlorin.sma([1.0, None, 3.0], 1), [1.0, math.nan, 3.0])


def test_caller_array_is_not_written_and_result_is_new():
    x = np.array(VALUES)
    before = x.copy()
    out = hexlorin.sma(x, 1)
    np.testing.assert_array_equal(x, before)
    assert not np.shares_memory(out, x)
    assert out.flags.c_contiguous and out.flags.writeable and out.dtype == np.float64
    out[:] = 0  # the result is the caller's to change
    np.testing.assert_array_equal(x, before)


@pytest.mark.parametrize(
    "arg, exc",
    [
        (np.ones((2, 3)), TypeError),
        (5.0, TypeError),
        ("12", TypeError),
        (["a", "b"], ValueError),
        ({"a": 1}, TypeError),
    ],
)
def test_unconvertible_values_carry_the_note(arg, exc):
    with pytest.raises(exc) as info:
        hexlorin.sma(arg, 1)
    assert info.value.__notes__ == ["while processing 'values'"]


class HugeLen:
    """A sequence that claims far more items than it holds."""

    def __len__(self):
        return 2**62

    def __getitem__(self, i):
        if i >= 3:
            raise IndexError(i)
        return float(i)


class BadLen:
    def __len__(self):
        raise RuntimeError("no length")

    def __getitem__(self, i):
        return 1.0


def test_sequence_claiming_a_huge_length_reads_the_items_it_holds():
    np.testing.assert_array_equal(hexlorin.sma(HugeLen(), 1), [0.0, 1.0, 2.0])


def test_sequence_whose_length_raises_fails_cleanly():
    with pytest.raises(Exception) as info:
        hexlorin.sma(BadLen(), 1)
    assert not isinstance(info.value, MemoryError)
    assert info.value.__notes__ == ["while processing 'values'"]


@pytest.mark.parametrize(
    "period, exc, text",
    [
        (-1, OverflowError, "out of range integral type conversion attempted"),
        (2**32, OverflowError, "out of range integral type conversion attempted"),
        (2**63 - 1, OverflowError, "out of range integral type conversion attempted"),
        (-(2**63), OverflowError, "out of range integral type conversion attempted"),
        (2.0, TypeError, "'float' object cannot be interpreted as an integer"),
        ("2", TypeError, "'str' object cannot be interpreted as an integer"),
    ],
)
def test_period_conversion_errors(period, exc, text):
    with pytest.raises(exc) as info:
        hexlorin.sma([1.0, 2.0], period)
    assert str(info.value) == text
    assert info.value.__notes__ == ["while processing 'period'"]


def test_period_beyond_int64_keeps_the_interpreters_overflow_text():
    with pytest.raises(OverflowError) as info:
        hexlorin.sma([1.0], 2**64)
    assert str(info.value) != "out of range integral type conversion attempted"
    assert info.value.__notes__ == ["while processing 'period'"]


@pytest.mark.parametrize("period", [True, Indexy(2), np.int64(2), 4294967295])
def test_integer_like_periods(period):
    hexlorin.sma([1.0, 2.0, 3.0], period)


def test_conversion_happens_before_checks():
    # the period is converted before the empty series is refused
    with pytest.raises(TypeError):
        hexlorin.sma([], 1.5)


def test_numpy_api_loads_lazily_and_retries_after_a_failure():
    import subprocess
    import sys
    import textwrap

    script = textwrap.dedent(
        """
        import sys
        import hexlorin
        assert "numpy" not in sys.modules, "importing hexlorin must not load NumPy"
        blocked = ["numpy", "numpy._core", "numpy._core._multiarray_umath", "numpy.core", "numpy.core.multiarray"]
        for name in blocked:
            sys.modules[name] = None
        try:
            hexlorin.sma([1.0, 2.0], 1)
        except Exception as e:
            assert str(e).startswith("Failed to access NumPy array API capsule"), str(e)
        else:
            raise AssertionError("no error without NumPy")
        for name in blocked:
            del sys.modules[name]
        print(hexlorin.sma([1.0, 2.0, 3.0], 2).tolist())
        """
    )
    out = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    assert out.stdout.strip() == "[nan, 1.5, 2.5]"
