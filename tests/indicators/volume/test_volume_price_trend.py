"""Volume-price trend worked by hand."""
import hexlorin
from checks import identical

NAN = float("nan")
INF = float("inf")


def test_volume_price_trend_worked_cases():
    identical(hexlorin.vpt([10.0, 11.0, 11.0, 8.8], [5.0, 10.0, 20.0, 10.0]),
              [0.0, (11.0 - 10.0) / 10.0 * 10.0, 1.0, 1.0 + (8.8 - 11.0) / 11.0 * 10.0])
    identical(hexlorin.vpt([NAN, 1.0, 2.0], [1.0, 1.0, 1.0]), [0.0, NAN, NAN])  # NaN from bar 1 on
    identical(hexlorin.vpt([1.0, 0.0, 2.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, INF, INF])
    identical(hexlorin.vpt([1.0, 0.0, 0.0, 3.0], [1.0, 1.0, 1.0, 1.0]), [0.0, -1.0, NAN, NAN])
