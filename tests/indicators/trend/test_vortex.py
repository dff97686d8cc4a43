"""Vortex indicator, against window sums of the vortex movements and the true range."""
import pytest

import hexlorin
import reference
from checks import close_enough as same, notes, raises
from reference import largest
from samples import ohlc_bars as bars

NAN = float("nan")
seq_sum = reference.add_in_order


# ---------------------------------------------------------------- vortex

def vortex_ref(h, l, c, p):
    n = len(h)
    prev = lambda s, i: s[i - 1] if i else 0.0
    vp = [abs(h[i] - prev(l, i)) for i in range(n)]
    vm = [abs(l[i] - prev(h, i)) for i in range(n)]
    tr = [largest(h[i] - l[i], abs(h[i] - prev(c, i)), abs(l[i] - prev(c, i))) for i in range(n)]
    plus, minus = [], []
    for i in range(n):
        lo = i + 1 - p if i + 1 > p else 0
        s_tr = seq_sum(tr[lo:i + 1])
        if s_tr != 0:
            plus.append(seq_sum(vp[lo:i + 1]) / s_tr)
            minus.append(seq_sum(vm[lo:i + 1]) / s_tr)
        else:
            plus.append(0.0)
            minus.append(0.0)
    return {"minus": minus, "plus": plus}


@pytest.mark.parametrize("p", [None, 1, 3, 14, 500])
def test_vortex_matches_window_sums(p):
    _, h, l, c = bars(70, 8)
    h[20] = NAN
    got = hexlorin.vortex(h, l, c, p)
    assert list(got) == ["minus", "plus"]
    expected = vortex_ref(list(h), list(l), list(c), 14 if p is None else p)
    for key in got:
        same(got[key], expected[key])


def test_vortex_zero_true_range_gives_zero_lines():
    h = [2.9, 5.35, 3.96, 3.95, 3.95, 3.95]
    l = [2.3, 4.72, 3.89, 3.95, 3.95, 3.95]
    c = [2.89, 5.34, 3.95, 3.95, 3.95, 3.95]
    got = hexlorin.vortex(h, l, c, 2)
    assert got["plus"][4] == 0 and got["minus"][4] == 0
    assert got["plus"][0] == 1 and got["minus"][0] == 2.3 / 2.9  # previous bar taken as 0
    x = [1.0, 2.0, 3.0]
    assert all((v == 0).all() for v in hexlorin.vortex(x, x, x, period=0).values())


def test_vortex_period_conversion_failures():
    x = [1.0, 2.0]
    e = raises(TypeError, "'float' object cannot be interpreted as an integer", hexlorin.vortex, x, x, x, 2.0)
    assert notes(e) == ["while processing 'period'"]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.vortex, x, x, x, -1)
    assert notes(e) == ["while processing 'period'"]
