"""Bars since the value last changed, against a counting loop."""
import numpy as np
import pytest

import hexlorin
from reference import runs_unchanged

NAN = float("nan")


# ---------------------------------------------------------------- bars since change

@pytest.mark.parametrize("values, expected", [
    ([], []), ([4.0], [0]), ([5, 5, 5, 3, 3, 7], [0, 1, 2, 0, 1, 0]), ([1, NAN, NAN, 1], [0, 0, 0, 0]),
    ([0, 0, 1, 1, 1, 0], [0, 1, 0, 1, 2, 0]), ([0.0, -0.0], [0, 1]),
])
def test_since_counts_unchanged_bars(values, expected):
    got = hexlorin.since(values)
    assert got.dtype == np.float64 and list(got) == expected


def test_since_matches_count_loop_on_random_flags():
    flags = np.random.default_rng(12).integers(0, 2, 300).astype(float)
    assert list(hexlorin.since(flags)) == runs_unchanged(list(flags))
