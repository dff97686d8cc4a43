"""Average true range, against Wilder's average of a plain true-range loop."""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import as_record, identical, raises
from samples import gapped_hlc_bars as bars

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"


def true_range(h, l, c):
    """First bar high - low; then the largest of the bar's range and the gaps to the previous
    close (gaps floored at 0); a NaN term drops out."""
    out = [h[0] - l[0]] if len(h) else []
    for i in range(1, len(h)):
        terms = [h[i] - l[i], h[i] - c[i - 1], c[i - 1] - l[i]]
        floored = [terms[0]] + [t if t > 0 else 0.0 for t in terms[1:]]
        out.append(max(t for t in floored if not math.isnan(t)))
    return out


WORKED = ([10, 12, 11, 15, 14], [9, 10, 9.5, 12, 13], [9.5, 11, 10, 14, 13.5])


def test_worked_example():
    atr = hexlorin.average_true_range(*WORKED, {"period": 3})
    assert list(atr) == ["atr_line", "tr_line"]
    identical(atr["tr_line"], [1, 2.5, 1.5, 5, 1])
    identical(atr["atr_line"], [1, 1.75, 1.6666666666666667, 2.777777777777778, 2.1851851851851856])
    tr = hexlorin.true_range(*WORKED)
    assert list(tr) == ["tr_line"]
    identical(tr["tr_line"], [1, 2.5, 1.5, 5, 1])


@pytest.mark.parametrize("config, period", [
    (None, 14), ({}, 14), ({"period": None}, 14), ([None], 14), ({"period": 1}, 1), ([20], 20),
    ({"period": 2}, 2), ({"period": 299}, 299), ({"period": 300}, 300), ({"period": 301}, 301),
    ({"period": 4294967295}, 4294967295),
])
def test_atr_matches_wilders_average_of_the_true_range(config, period):
    h, l, c = bars(300, 7)
    expected_tr = true_range(h, l, c)
    for fn in (hexlorin.atr, hexlorin.average_true_range):
        got = fn(h, l, c, config) if config is not None else fn(h, l, c)
        identical(got["tr_line"], expected_tr)
        identical(got["atr_line"], reference.wilder(expected_tr, period))
    for fn in (hexlorin.tr, hexlorin.true_range):
        identical(fn(h, l, c)["tr_line"], expected_tr)


def test_atr_period_one_and_periods_beyond_the_input():
    h, l, c = bars(40, 2)
    one = hexlorin.atr(h, l, c, {"period": 1})
    identical(one["atr_line"], one["tr_line"])
    # Longer than the series: the running mean of the true ranges so far, never NaN.
    long = hexlorin.atr(h, l, c, {"period": 41})["atr_line"]
    tr = true_range(h, l, c)
    identical(long, [reference.add_in_order(tr[:i + 1]) / (i + 1) for i in range(40)])


def test_atr_takes_nan_and_infinity():
    h, l, c = (list(a) for a in bars(30, 5))
    h[0] = NAN  # the first range is NaN and so is every average after it
    got = hexlorin.atr(h, l, c, {"period": 3})
    assert math.isnan(got["tr_line"][0]) and not np.isnan(got["tr_line"][1:]).any()
    assert np.isnan(got["atr_line"]).all()
    h[0], l[7], c[12], h[20] = 101.0, NAN, INF, -INF  # later NaNs and infinities drop out of the range
    expected = true_range(h, l, c)
    got = hexlorin.average_true_range(h, l, c, {"period": 3})
    identical(got["tr_line"], as_record(expected))
    identical(got["atr_line"], as_record(reference.wilder(expected, 3)))


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, PERIOD_ZERO),
    ([0], PERIOD_ZERO),
    ({"length": 20}, "invalid config: unknown field `length`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct ATRConfig with 1 element"),
    ([14, 3], "invalid config: invalid length 2, expected fewer elements in array"),
    ({"period": 14.0}, "invalid config: invalid type: floating point `14.0`, expected u32"),
    ({"period": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ({"period": 4294967296}, "invalid config: invalid value: integer `4294967296`, expected u32"),
    (14, "invalid config: invalid type: integer `14`, expected struct ATRConfig"),
])
@pytest.mark.parametrize("fn", ["atr", "average_true_range"])
def test_atr_config_failures(fn, config, text):
    raises(ValueError, text, getattr(hexlorin, fn), *WORKED, config)


def test_atr_config_is_converted_before_the_arrays_are_checked():
    e = raises(ValueError, "dict keys must be strings", hexlorin.atr, [], [], [], {1: 2})
    assert e.__notes__ == ["while processing 'config'"]
    # The zero period is the library's: the checks of the arrays come first.
    raises(ValueError, "highs must not be empty", hexlorin.atr, [], [], [], {"period": 0})
    raises(ValueError, PERIOD_ZERO, hexlorin.atr, [NAN], [NAN], [NAN], {"period": 0})
