"""Volume profile, against a brute-force spread of each bar's volume over the price bins."""
import math
import os

import pytest

import hexlorin
import reference
from checks import UNDER_SANITIZER, same_values as same
from samples import random_bars

NAN = float("nan")


# ---------------------------------------------------------------- volume profile

def profile_ref(h, l, v, bins=50):
    """Brute force: every bar's volume shared over its bins, the bin of a price found by
    scanning the bin edges; the nodes by their definitions."""
    n = len(h)
    lo = min((x for x in l if not math.isnan(x)), default=math.inf)
    hi = max((x for x in h if not math.isnan(x)), default=-math.inf)
    if hi - lo == 0:
        return [lo], [reference.add_in_order(v)], lo, lo, lo
    step = (hi - lo) / bins
    levels = [k * step + lo for k in range(bins)]

    def bin_of(x):
        q = (x - lo) / step
        if math.isnan(q) or q <= 0:
            return 0
        return min(int(math.floor(q)), bins - 1)

    vols = [0.0] * bins
    for i in range(n):
        a, b = bin_of(l[i]), bin_of(h[i])
        for k in range(a, b + 1):
            vols[k] += v[i] / (b - a + 1)
    poc, most, hvn, lvn = 0, 0.0, 0, 0
    for k, x in enumerate(vols):
        if x > most:
            poc, most = k, x
        if x > vols[hvn]:
            hvn = k
        if x < vols[lvn]:
            lvn = k
    return levels, vols, levels[poc], levels[hvn], levels[lvn]


def check_profile(out, expected):
    levels, vols, poc, hvn, lvn = expected
    assert list(out) == ["high_volume_node", "low_volume_node", "point_of_control", "price_levels", "volumes"]
    assert out["price_levels"].tolist() == levels
    assert same(out["volumes"].tolist(), vols)
    assert (out["point_of_control"], out["high_volume_node"], out["low_volume_node"]) == (poc, hvn, lvn)


@pytest.mark.parametrize("bins", [None, 1, 7, 200])
def test_volume_profile_matches_brute_force(bins):
    h, l, c, v = random_bars(250, 13)
    v[5] = 0.0
    out = hexlorin.volume_profile(h, l, v, bins)
    check_profile(out, profile_ref(list(h), list(l), list(v), bins or 50))
    assert math.isclose(out["volumes"].sum(), v.sum(), rel_tol=1e-12)


@pytest.mark.parametrize("h, l, v, bins", [
    ([5.0, 5.0], [5.0, 5.0], [3.0, 4.0], 10),                 # flat: one level holding all volume
    ([2.0, 4.0], [1.0, 2.5], [10.0, 20.0], 4),                # second bar fills up to the last bin
    ([4.0, 4.0], [1.0, 4.0], [10.0, 6.0], 3),                 # a bar at the highest high: last bin
    ([3.0, 4.0], [1.0, 2.0], [0.0, 0.0], 5),                  # zero volume: all nodes at lo
    ([3.0, 4.0, 2.0], [1.0, 2.0, 1.5], [5.0, NAN, 1.0], 6),   # a NaN volume poisons its bins only
    ([3.0, 4.0], [NAN, 1.0], [6.0, 4.0], 4),                  # a NaN low counts as bin 0
    ([1.5, 4.0], [3.9, 1.0], [6.0, 4.0], 4),                  # low above high in a higher bin: nothing
    ([-1.0, -2.0], [-3.0, -4.0], [-1.0, -5.0], 3),            # negative volumes: control stays at bin 0
])
def test_volume_profile_cases(h, l, v, bins):
    out = hexlorin.volume_profile(h, l, v, bins)
    check_profile(out, profile_ref(h, l, v, bins))


@pytest.mark.parametrize("args, exc, message", [
    (([], [], []), ValueError, "highs must not be empty"),
    (([1.0], [1.0, 2.0], [1.0]), ValueError, "lows has length 2, expected 1"),
    (([1.0], [1.0], [1.0], 0), ValueError, "bins must be greater than zero"),
    (([], [], [], 0), ValueError, "highs must not be empty"),
    (([1.0], [1.0], [1.0], -1), OverflowError, None),
    (([1.0], [1.0], [1.0], 2 ** 32), OverflowError, None),
    (([1.0], [1.0], [1.0], "5"), TypeError, None),
])
def test_volume_profile_failures(args, exc, message):
    with pytest.raises(exc) as e:
        hexlorin.volume_profile(*args)
    if message is not None:
        assert str(e.value) == message
    else:
        assert "while processing 'bins'" in getattr(e.value, "__notes__", [])


@pytest.mark.skipif(UNDER_SANITIZER, reason="the sanitizer aborts on a failed allocation")
@pytest.mark.skipif(os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") > 60 * 2 ** 30,
                    reason="the machine could hold the bins")
def test_volume_profile_too_many_bins_is_a_memory_error():
    with pytest.raises(MemoryError):
        hexlorin.volume_profile([1.0, 2.0], [0.0, 1.0], [1.0, 1.0], 4294967295)
