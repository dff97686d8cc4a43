"""Lengths and values aimed at how the kernels split their work: window sums taken in batches
of windows (with a last batch that overlaps the one before), triple averages whose stages run
apart once seeded (with a short tail), and finiteness checks that a recursion settles from its
own last value. Results are compared with the plain reference loops, bit for bit and with the
sign of zero."""
import numpy as np
import pytest

import hexlorin
import reference
from reference import kama_ref, linreg_ref, tema_ref, tma_ref, trix_ref

NAN = float("nan")
INF = float("inf")
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


def assert_same_bits(got, expected):
    expected = np.asarray(expected, dtype=float)
    assert isinstance(got, np.ndarray) and got.dtype == np.float64 and got.shape == expected.shape
    np.testing.assert_array_equal(got, expected)
    np.testing.assert_array_equal(np.signbit(got), np.signbit(expected))


WINDOWED = [
    ("wma", lambda v, p: hexlorin.wma(v, p), reference.wma),
    ("kaufman_efficiency_ratio", lambda v, p: hexlorin.kaufman_efficiency_ratio(v, p), reference.efficiency_ratio),
    ("kama", lambda v, p: hexlorin.kama(v, {"period": p}), lambda v, p: kama_ref(v, p)),
    ("linreg", lambda v, p: hexlorin.linreg(v, {"period": p, "offset": 1}), lambda v, p: linreg_ref(v, p, 1)),
]


@pytest.mark.parametrize("name,call,ref", WINDOWED, ids=[w[0] for w in WINDOWED])
@pytest.mark.parametrize("p", [1, 3, 10])
def test_every_window_count(name, call, ref, p):
    # 1 to 80 windows: fewer than four, four to seven, the batches of 8 and 32 with every
    # remainder, where the last batch recomputes windows already summed
    rng = np.random.default_rng(p)
    v = np.round(100 + np.cumsum(rng.normal(0, 1, p + 80)), 1)  # rounded: equal steps and flat windows
    for n in range(p + 1, p + 81):
        assert_same_bits(call(v[:n], p), ref(v[:n].tolist(), p))


@pytest.mark.parametrize("name,call,ref", WINDOWED, ids=[w[0] for w in WINDOWED])
@pytest.mark.parametrize("n", [5, 12, 45])
def test_windows_of_negative_zeros(name, call, ref, n):
    # every sum starts from +0.0, so windows of -0.0 sum to +0.0 in every lane
    v = [-0.0] * n
    assert_same_bits(call(v, 3), ref(v, 3))


@pytest.mark.parametrize("name,ref", [("tema", tema_ref), ("trix", trix_ref)])
@pytest.mark.parametrize("p", [1, 2, 3, 5])
def test_triple_average_every_length(name, ref, p):
    # up to a few bars past the seeding of the third stage: the steady loop, its last two
    # bars and the one-bar tail
    v = 100 + np.cumsum(np.random.default_rng(p).normal(0, 1, 3 * p + 6))
    fn = getattr(hexlorin, name)
    for n in range(1, len(v) + 1):
        assert_same_bits(fn(v[:n], p), ref(v[:n].tolist(), p))


@pytest.mark.parametrize("p", [1, 2, 7, 30, 64, 200])
def test_triangular_average_across_blocks(p):
    # lengths around the blocks the two running sums are taken in, periods whose second
    # window spans several blocks
    v = 100 + np.cumsum(np.random.default_rng(p).normal(0, 1, 400))
    for n in [1, p - 1, p, p + 1, 31, 32, 33, 63, 64, 65, 97, 250, 400]:
        if 1 <= n <= len(v):
            assert_same_bits(hexlorin.tma(v[:n], p), tma_ref(v[:n].tolist(), p))


NON_FINITE_CALLS = [
    ("tma", lambda v, p: hexlorin.tma(v, p)),
    ("tema", lambda v, p: hexlorin.tema(v, p)),
    ("trix", lambda v, p: hexlorin.trix(v, p)),
    ("kama", lambda v, p: hexlorin.kama(v, {"period": p})),
    ("kama fast above slow", lambda v, p: hexlorin.kama(v, {"period": p, "fast": 40, "slow": 3})),
]


@pytest.mark.parametrize("name,call", NON_FINITE_CALLS, ids=[c[0] for c in NON_FINITE_CALLS])
@pytest.mark.parametrize("p", [1, 2, 4])
@pytest.mark.parametrize("bad", [NAN, INF, -INF], ids=["nan", "inf", "-inf"])
def test_non_finite_value_at_any_position_is_refused(name, call, p, bad):
    # at the start (before the first number, or read only by a discarded path), inside the
    # seeds, and in the recursion up to the last bar
    for n in [max(p - 1, 1), p, p + 1, p + 2, 3 * p + 3, 70]:
        v = 100 + np.cumsum(np.random.default_rng(n).normal(0, 1, n))
        for j in range(n):
            x = v.copy()
            x[j] = bad
            with pytest.raises(ValueError) as e:
                call(x, p)
            assert str(e.value) == NON_FINITE


@pytest.mark.parametrize("name,ref", [
    ("tema", lambda v, p: tema_ref(v, p)),
    ("trix", lambda v, p: trix_ref(v, p)),
    ("kama", lambda v, p: kama_ref(v, p)),
    ("tma", lambda v, p: tma_ref(v, p)),
])
@pytest.mark.parametrize("p", [2, 4])
def test_finite_values_that_overflow_are_computed(name, ref, p):
    # the seed sums overflow, so the averages reach infinity (and then NaN) from finite values
    # alone: not an input error
    v = [1.7e308] * 12 + [-1.7e308] * 12
    call = (lambda v, p: hexlorin.kama(v, {"period": p})) if name == "kama" else getattr(hexlorin, name)
    got = call(np.array(v), p)
    assert not np.isfinite(got[-1])
    assert_same_bits(got, ref(v, p))
