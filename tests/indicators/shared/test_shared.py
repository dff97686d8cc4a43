"""Checks that run across several statistics: the failures of the pair statistics
(correlation, cointegration) and of the window statistics (percent rank, percentiles)."""
import pytest

import hexlorin

NAN = float("nan")


@pytest.mark.parametrize("fn, x, y, config, message", [
    (hexlorin.correlation, [1.0], [1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.pearson_correlation, [1.0], [1.0], [0], "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], {"beta_period": 0}, "Period must be greater than 0, got 0"),
    (hexlorin.cointegration, [1.0], [1.0], [5],
     "invalid config: invalid length 1, expected struct CointegrationConfig with 2 elements"),
    (hexlorin.cointegration, [1.0], [1.0], [5, 6, 7], "invalid config: invalid length 3, expected fewer elements in array"),
    (hexlorin.correlation, [], [1.0], None, "values1 must not be empty"),
    (hexlorin.cointegration, [1.0, 2.0], [1.0], None, "values2 has length 1, expected 2"),
    (hexlorin.correlation, [1.0], [], {"period": 0}, "values2 must not be empty"),
])
def test_pair_statistic_failures(fn, x, y, config, message):
    with pytest.raises(ValueError) as e:
        fn(x, y, config)
    assert str(e.value) == message


@pytest.mark.parametrize("fn", [hexlorin.percent_rank, hexlorin.percentile_linear_interpolation,
                                hexlorin.percentile_nearest_rank])
@pytest.mark.parametrize("values, config, message", [
    ([], {"period": 0}, "values must not be empty"),
    ([1.0], {"period": 0}, "Period must be greater than 0, got 0"),
    ([NAN], {"period": 0}, "Period must be greater than 0, got 0"),
    ([1.0], {"periods": 2}, None),
])
def test_window_statistic_failures(fn, values, config, message):
    with pytest.raises(ValueError) as e:
        fn(values, config)
    if message is None:
        assert str(e.value).startswith("invalid config: unknown field `periods`")
    else:
        assert str(e.value) == message


@pytest.mark.parametrize("fn", [hexlorin.percentile_linear_interpolation, hexlorin.percentile_nearest_rank])
@pytest.mark.parametrize("values", [[1.0, NAN], [float("inf")] * 20, [1.0] * 30 + [-float("inf")]])
def test_percentiles_refuse_non_finite_values(fn, values):
    with pytest.raises(ValueError, match=r"^Input contains a non-finite value \(NaN or Infinity\)$"):
        fn(values)
    assert len(hexlorin.percent_rank(values)) == len(values)   # the percent rank does not refuse them
