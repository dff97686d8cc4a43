"""True range: the bar's range or the gaps to the previous close, refusing non-finite values."""
import pytest

import hexlorin
import reference
from checks import as_record, identical, raises
from samples import gapped_hlc_bars as bars

NAN = float("nan")
INF = float("inf")
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"


@pytest.mark.parametrize("h, l, c, expected", [
    ([5.0], [3.5], [4.0], [1.5]),                      # one bar: high - low
    ([9, 11], [7, 10], [8, 8], [2, 3]),                # gap up: high minus the previous close
    ([9, 7], [8, 6], [8.5, 6.5], [1, 2.5]),            # gap down: previous close minus low
    ([9, 8.75], [8, 8.25], [8.5, 8.4], [1, 0.5]),      # around the previous close: the bar's own range
    ([1e308, 1.0], [-1e308, 0.0], [0.0, 0.5], [INF, 1.0]),  # an overflowing range
    ([1.0, 1e308], [0.0, -1e308], [0.5, 0.0], [1.0, INF]),
])
def test_true_range_cases(h, l, c, expected):
    identical(hexlorin.tr(h, l, c)["tr_line"], as_record(expected))
    atr = hexlorin.atr(h, l, c, {"period": 1})
    identical(atr["tr_line"], as_record(expected))
    identical(atr["atr_line"], as_record(reference.wilder(expected, 1)))  # inf * 0 after an infinity


@pytest.mark.parametrize("array, position", [(0, 0), (0, 5), (1, 0), (1, 9), (2, 0), (2, 9)])
@pytest.mark.parametrize("bad", [NAN, INF, -INF])
def test_true_range_refuses_non_finite_input_anywhere(array, position, bad):
    arrays = [list(a) for a in bars(10, 3)]
    arrays[array][position] = bad  # the last close takes part in no range and is still checked
    raises(ValueError, NON_FINITE, hexlorin.true_range, *arrays)
    raises(ValueError, NON_FINITE, hexlorin.tr, *arrays)


def test_true_range_refuses_non_finite_input_in_long_series():
    h, l, c = bars(5000, 4)
    for k in (0, 63, 64, 4095, 4999):
        bad = c.copy()
        bad[k] = NAN
        raises(ValueError, NON_FINITE, hexlorin.tr, h, l, bad)
