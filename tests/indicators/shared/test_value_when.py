"""Value-when, against the backward search of its definition: for bar i, visit i, i-1, ...,
0 and take the source at the m-th bar whose condition is not 0.0."""
import numpy as np
import pytest

import hexlorin
from checks import same_values as same

NAN = float("nan")


def value_when(condition, source, m=1):
    out = []
    for i in range(len(condition)):
        value, count = NAN, 0
        for k in range(i, -1, -1):
            if condition[k] != 0.0:
                count += 1
                if count == m:
                    value = source[k]
                    break
        out.append(value)
    return out


COND = [0, 1, 0, 0, 1, 0]
SRC = [10, 11, 12, 13, 14, 15]


@pytest.mark.parametrize("config, expected", [
    (None, [NAN, 11, 11, 11, 14, 14]),
    ({}, [NAN, 11, 11, 11, 14, 14]),
    ({"occurrence": None}, [NAN, 11, 11, 11, 14, 14]),
    ([1], [NAN, 11, 11, 11, 14, 14]),
    ({"occurrence": 2}, [NAN, NAN, NAN, NAN, 11, 11]),
    ({"occurrence": 3}, [NAN] * 6),
    ({"occurrence": 0}, [NAN] * 6),             # 0 is accepted: the count never reaches it
    ([4294967295], [NAN] * 6),
])
def test_occurrences(config, expected):
    assert same(hexlorin.value_when(COND, SRC, config).tolist(), expected)


@pytest.mark.parametrize("condition, source, expected", [
    ([NAN, 0], [5, 6], [5, 5]),                 # NaN counts as met
    ([-0.0, 0.0], [5, 6], [NAN, NAN]),          # both zeros are not met
    ([-2, 0.5], [5, 6], [5, 6]),
    ([1, 0, 1], [NAN, 1, 2], [NAN, NAN, 2]),    # a met bar's NaN source is carried
])
def test_condition_values(condition, source, expected):
    assert same(hexlorin.value_when(condition, source).tolist(), expected)


@pytest.mark.parametrize("m", [1, 2, 3, 7])
def test_random_conditions_match_the_backward_search(m):
    rng = np.random.default_rng(m)
    condition = rng.choice([0.0, -0.0, 1.0, NAN, -3.0], size=300, p=[0.5, 0.2, 0.15, 0.05, 0.1])
    source = np.round(rng.normal(0, 5, 300), 1)
    source[rng.integers(0, 300, 10)] = NAN
    expected = value_when(condition.tolist(), source.tolist(), m)
    assert same(hexlorin.value_when(condition, source, {"occurrence": m}).tolist(), expected)


def test_always_met():
    src = np.arange(5.0)
    assert hexlorin.value_when(np.ones(5), src).tolist() == src.tolist()
    assert same(hexlorin.value_when(np.ones(5), src, [2]).tolist(), [NAN, 0, 1, 2, 3])


@pytest.mark.parametrize("condition, source, config, message", [
    ([], [1.0], None, "condition must not be empty"),
    ([1.0], [], None, "source must not be empty"),
    ([1.0, 0.0], [1.0], None, "source has length 1, expected 2"),
    ([1.0], [1.0], {"occurrence": -1}, "invalid config: invalid value: integer `-1`, expected u32"),
    ([1.0], [1.0], {"occurrence": 1.5}, "invalid config: invalid type: floating point `1.5`, expected u32"),
    ([1.0], [1.0], {"occurrence": "1"}, 'invalid config: invalid type: string "1", expected u32'),
    ([1.0], [1.0], {"period": 1}, "invalid config: unknown field `period`, expected `occurrence`"),
])
def test_failures(condition, source, config, message):
    with pytest.raises(ValueError) as e:
        hexlorin.value_when(condition, source, config)
    assert str(e.value) == message
