"""On-balance volume worked by hand."""
import hexlorin
from checks import identical

NAN = float("nan")


def test_on_balance_volume_worked_cases():
    c = [10.0, 11.0, 11.0, 9.0, NAN, 12.0, 13.0, 12.0]
    v = [1.0, 2.0, 4.0, 8.0, 16.0, 32.0, NAN, 128.0]
    # Up, equal, down; the NaN close and the bar after it leave the total; a NaN volume on a bar
    # whose close rose makes every later value NaN.
    identical(hexlorin.obv(c, v), [0.0, 2.0, 2.0, -6.0, -6.0, -6.0, NAN, NAN])
    # A NaN volume on a bar whose close did not move is never read.
    identical(hexlorin.obv([1.0, 1.0, 2.0], [1.0, NAN, 3.0]), [0.0, 0.0, 3.0])
