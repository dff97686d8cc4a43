"""Percent rank, against a direct count over each window."""
import math

import pytest

import hexlorin
from checks import same_values as same
from samples import ties_and_zeros

NAN = float("nan")


def percent_rank_ref(v, p=14):
    out = [NAN] * len(v)
    for i in range(p, len(v)):
        if math.isnan(v[i]):
            continue
        earlier = [x for x in v[i - p:i] if not math.isnan(x)]
        if earlier:
            out[i] = (sum(1 for x in earlier if x <= v[i]) / len(earlier)) * 100
    return out


@pytest.mark.parametrize("p", [1, 3, 14, 60])
def test_percent_rank_matches_the_direct_count(p):
    v = ties_and_zeros(400, p)
    v[[5, 77, 78, 200]] = NAN
    assert same(hexlorin.percent_rank(v, {"period": p}).tolist(), percent_rank_ref(list(v), p))


@pytest.mark.parametrize("v, p, expected", [
    ([1, 2, 3, 2], 3, [NAN, NAN, NAN, 66.66666666666666]),
    ([1, 2, 3, 4, 5], 2, [NAN, NAN, 100.0, 100.0, 100.0]),
    ([5, 4, 3, 2, 1], 2, [NAN, NAN, 0.0, 0.0, 0.0]),
    ([7, 7, 7, 7], 2, [NAN, NAN, 100.0, 100.0]),
    ([1, 2, 3], 3, [NAN, NAN, NAN]),
    ([NAN, NAN, 3, 1], 2, [NAN, NAN, NAN, 0.0]),
    ([-0.0, 0.0, 0.0], 1, [NAN, 100.0, 100.0]),          # -0.0 and 0.0 are equal here
])
def test_percent_rank_cases(v, p, expected):
    assert same(hexlorin.percent_rank(v, [p]).tolist(), expected)
