"""Primitive moving averages and window functions, against plain textbook loops."""
import math

import numpy as np
import pytest

import hexlorin
import reference

nan = math.nan


ref_sma, ref_ema, ref_smma, ref_rma = reference.sma, reference.ema, reference.smma, reference.wilder
ref_wma, ref_moving_sum, ref_er = reference.wma, reference.moving_sum, reference.efficiency_ratio
ref_window_extreme = reference.window_extreme


REFERENCES = [
    ("sma", ref_sma),
    ("ema", ref_ema),
    ("smoothed_moving_average", ref_smma),
    ("rma", ref_rma),
    ("rolling_moving_average", ref_rma),
    ("wma", ref_wma),
    ("moving_sum", ref_moving_sum),
    ("moving_max", lambda v, p: ref_window_extreme(v, p, lambda a, b: a > b)),
    ("moving_min", lambda v, p: ref_window_extreme(v, p, lambda a, b: a < b)),
    ("kaufman_efficiency_ratio", ref_er),
]


@pytest.fixture(scope="module")
def walk():
    rng = np.random.default_rng(11)
    return 100 + np.cumsum(rng.normal(size=300))


@pytest.mark.parametrize("name, ref", REFERENCES)
@pytest.mark.parametrize("period", [1, 2, 7, 30, 299, 300, 301])
def test_matches_reference_loop(walk, name, ref, period):
    got = getattr(hexlorin, name)(walk, period)
    assert got.dtype == np.float64 and got.shape == walk.shape
    # Running sums and recursions are computed in the same order as the loops: exact equality.
    np.testing.assert_array_equal(got, np.array(ref(list(walk), period)))


MODULE_CHECK_REFERENCES = [(name, ref) for name, ref in REFERENCES if name in ("sma", "ema", "rma", "moving_sum")]


@pytest.mark.parametrize("name, ref", MODULE_CHECK_REFERENCES)
def test_module_check_functions_carry_nan_and_infinities_as_their_loops_do(name, ref):
    # without a finiteness check NaN and infinities reach the running sums and recursions
    rng = np.random.default_rng(23)
    v = rng.integers(-5, 6, 120).astype(float)
    v[[7, 40, 41, 90]] = [nan, math.inf, -math.inf, nan]
    for p in (1, 2, 3, 8, 119, 120, 121):
        np.testing.assert_array_equal(getattr(hexlorin, name)(v, p), np.array(ref(v.tolist(), p)))


@pytest.mark.parametrize(
    "name, values, period, expected",
    [
        ("sma", [1, 2, 3, 4], 2, [nan, 1.5, 2.5, 3.5]),
        ("rma", [1, 2, 3, 4], 2, [1, 1.5, 2.25, 3.125]),
        ("moving_sum", [1, 2, 3, 4], 2, [1, 3, 5, 7]),
        ("moving_sum", [1e16, 1, -1e16, 2], 2, [1e16, 1e16, -1e16, -1e16]),
        ("sma", [1, 2, 3, 4], 4, [nan, nan, nan, 2.5]),
        ("sma", [1, nan, 3, 4, 5], 2, [nan, nan, nan, 3.5, 4.5]),
        ("sma", [math.inf, 1, 2], 1, [math.inf, nan, nan]),
        ("ema", [1, 2, 3, 4], 2, [nan, 1.5, 1.5 / 3 + 3 * 2 / 3, 2.5 / 3 + 4 * 2 / 3]),
        ("ema", [1, 2, nan, 4], 2, [nan, 1.5, nan, nan]),
        ("smoothed_moving_average", [1, 2, 3, 4], 2, [nan, 1.5, 2.25, 3.125]),
        ("rma", [1, 2, 3, 4], 10, [1, 1.5, 2, 2.5]),
        ("wma", [1, 2, 3], 3, [nan, nan, 10 / 6]),
        ("moving_sum", [1, 2, 3, 4], 10, [1, 3, 6, 10]),
        ("moving_max", [3, 1, 2, 5, 4], 2, [3, 3, 2, 5, 5]),
        ("moving_min", [3, 1, 2, 5, 4], 2, [3, 1, 1, 2, 4]),
        ("moving_max", [1, nan, 3], 2, [1, nan, 3]),
        ("moving_min", [2, nan, 1, nan, 5], 3, [2, nan, 1, nan, 1]),
        ("kaufman_efficiency_ratio", [1, 2, 1, 2], 2, [nan, nan, 0, 0]),
        ("kaufman_efficiency_ratio", [1, 2, 3, 4], 2, [nan, nan, 1, 1]),
        ("kaufman_efficiency_ratio", [5, 5, 5], 1, [nan, 0, 0]),
        ("sma", [1, 2, 3], 5, [nan, nan, nan]),
        ("wma", [1, 2, 3], 5, [nan, nan, nan]),
        ("kaufman_efficiency_ratio", [1, 2, 3], 3, [nan, nan, nan]),
    ],
)
def test_hand_computed_cases(name, values, period, expected):
    np.testing.assert_array_equal(getattr(hexlorin, name)(values, period), np.array(expected, dtype=float))


@pytest.mark.parametrize("shape", ["ties", "falling", "rising"])
def test_moving_extremes_keep_nan_and_tie_rules(shape):
    # steady trends make the extreme leave the window at every bar (the costly case)
    rng = np.random.default_rng(3)
    v = {"ties": rng.integers(-3, 4, 400).astype(float),
         "falling": np.round(np.linspace(50, -50, 400)),
         "rising": np.round(np.linspace(-50, 50, 400))}[shape]
    v[rng.integers(0, 400, 60)] = nan
    v[rng.integers(0, 400, 30)] = -0.0
    v[rng.integers(0, 400, 10)] = math.inf
    v[rng.integers(0, 400, 10)] = -math.inf
    for p in (1, 2, 5, 17, 90, 399, 400, 1000):
        for name, better in (("moving_max", lambda a, b: a > b), ("moving_min", lambda a, b: a < b)):
            got = getattr(hexlorin, name)(v, p)
            want = np.array(ref_window_extreme(list(v), p, better))
            np.testing.assert_array_equal(got, want)
            # the sign of a zero result is that of the value the scan keeps
            np.testing.assert_array_equal(np.signbit(got), np.signbit(want))


@pytest.mark.parametrize(
    "name, default",
    [("ema", 12), ("sma", 2), ("rma", 4), ("rolling_moving_average", 4), ("smoothed_moving_average", 14),
     ("wma", 14), ("moving_sum", 4), ("moving_max", 4), ("moving_min", 4), ("kaufman_efficiency_ratio", 10)],
)
def test_default_period(walk, name, default):
    fn = getattr(hexlorin, name)
    np.testing.assert_array_equal(fn(walk), fn(walk, default))
    np.testing.assert_array_equal(fn(walk, None), fn(walk, default))


MODULE_CHECKS = ["ema", "sma", "rma", "moving_sum", "moving_max", "moving_min"]
LIBRARY_CHECKS = ["rolling_moving_average", "smoothed_moving_average", "wma", "kaufman_efficiency_ratio"]


@pytest.mark.parametrize("name", MODULE_CHECKS + LIBRARY_CHECKS)
def test_empty_values(name):
    with pytest.raises(ValueError) as info:
        getattr(hexlorin, name)([], 0)
    assert str(info.value) == "values must not be empty"


@pytest.mark.parametrize("name", MODULE_CHECKS)
def test_zero_period_module_text(name):
    with pytest.raises(ValueError) as info:
        getattr(hexlorin, name)([1.0], 0)
    assert str(info.value) == "period must be greater than zero"


@pytest.mark.parametrize("name", LIBRARY_CHECKS)
def test_zero_period_library_text_and_finite_scan(name):
    fn = getattr(hexlorin, name)
    with pytest.raises(ValueError) as info:
        fn([nan], 0)
    assert str(info.value) == "Period must be greater than 0, got 0"
    for bad in (nan, math.inf, -math.inf):
        with pytest.raises(ValueError) as info:
            fn([1.0, bad, 2.0], 2)
        assert str(info.value) == "Input contains a non-finite value (NaN or Infinity)"


def test_rma_and_rolling_moving_average_agree_on_finite_input_only(walk):
    np.testing.assert_array_equal(hexlorin.rma(walk, 5), hexlorin.rolling_moving_average(walk, 5))
    assert np.isnan(hexlorin.rma([1.0, nan, 2.0], 2)[-1])
    with pytest.raises(ValueError):
        hexlorin.rolling_moving_average([1.0, nan, 2.0], 2)


@pytest.mark.parametrize("name", ["wma", "dema", "kama"])
@pytest.mark.parametrize("pos", [0, 1, 62, 63, 64, 65, 127, 128, 199])
@pytest.mark.parametrize("bad", [nan, math.inf, -math.inf])
def test_non_finite_found_anywhere(name, pos, bad):
    v = np.ones(200)
    v[pos] = bad
    with pytest.raises(ValueError) as info:
        getattr(hexlorin, name)(v)
    assert str(info.value) == "Input contains a non-finite value (NaN or Infinity)"
