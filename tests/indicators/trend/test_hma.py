"""HMA (Hull moving average) worked by hand (its agreement with the weighted averages is
checked in test_trend.py)."""
import hexlorin
from checks import assert_exact

NAN = float("nan")


def test_hma_period_three_weights_oldest_most():
    v = [4.0, 1.0, 7.0, 2.0, 9.0]
    expected = [NAN, NAN] + [2 * v[i] - (3 * v[i - 2] + 2 * v[i - 1] + v[i]) / 6 for i in range(2, 5)]
    assert_exact(hexlorin.hma(v, 3), expected)
