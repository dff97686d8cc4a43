"""Mean absolute deviation: only the windows that hold NaN or infinity are marked."""
import numpy as np

import hexlorin
from checks import identical
from reference import dev_ref

NAN = float("nan")
INF = float("inf")


def test_mean_absolute_deviation_marks_only_the_windows_holding_nan_or_infinity():
    values = [1.0, 2.0, NAN, 4.0, 5.0, 6.0, 7.0, INF, 9.0, 10.0, 12.0]
    got = hexlorin.dev(values, {"period": 3})
    identical(got, dev_ref(values, 3))
    assert np.isnan(got[:5]).all() and np.isnan(got[7:10]).all()
    assert not np.isnan(got[[5, 6, 10]]).any()
