"""Z-score: its period of one, a period equal to the length, and series shorter than the period."""
import pytest

import hexlorin
import reference
from checks import identical, raises
from reference import welford_sd as welford_std_ref
from samples import walk

NAN = float("nan")
add = reference.add_in_order


def test_z_score_period_one_and_period_equal_to_length():
    values = walk(12, 4)
    identical(hexlorin.z_score(values, {"period": 1}), [0.0] * 12)
    whole = hexlorin.z_score(values, {"period": 12})
    identical(whole[:11], [0.0] * 11)
    mean, sd = add(values) / 12, welford_std_ref(values, 12)[11]
    assert whole[11] == (values[11] - mean) / sd


@pytest.mark.parametrize("values, config, text", [
    ([1.0] * 5, None, "Not enough data points. Need at least 20, got 5"),
    ([1.0] * 5, {"period": 6}, "Not enough data points. Need at least 6, got 5"),
    ([1.0, NAN], {"period": 3}, "Not enough data points. Need at least 3, got 2"),  # length before finiteness
    ([1.0] * 5, {"period": 4294967295}, "Not enough data points. Need at least 4294967295, got 5"),
])
def test_z_score_refuses_series_shorter_than_the_period(values, config, text):
    raises(ValueError, text, hexlorin.z_score, values, config)
