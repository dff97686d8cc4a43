"""Force index, against the exponential average of the raw force."""
import numpy as np
import pytest

import hexlorin
import reference
from checks import identical, raises
from samples import volume_bars, with_gaps

NAN = float("nan")


def force_raw(c, v):
    return [c[0] * v[0]] + [(c[i] - c[i - 1]) * v[i] for i in range(1, len(c))]


def fi_ref(c, v, p=13):
    return reference.ema(force_raw(list(c), list(v)), p)


# ---------------------------------------------------------------- force index

@pytest.mark.parametrize("config, p", [
    (None, 13), ({"period": 1}, 1), ({"period": 2}, 2), ([7], 7), ({"period": 120}, 120), ({"period": 121}, 121),
    ({"period": 4294967295}, 4294967295),
])
@pytest.mark.parametrize("gaps", [(), (3,), (60,)])
def test_force_index_matches_ema_of_raw_force(config, p, gaps):
    _, _, c, v = volume_bars(120, 23)
    c, v = with_gaps(c, gaps), with_gaps(v, [g + 10 for g in gaps])
    got = hexlorin.force_index(c, v, config)
    identical(got, fi_ref(c, v, p))
    identical(hexlorin.fi(c, v, config=config), got)


def test_force_index_worked_cases():
    c, v = [10.0, 12.0, 11.0, 11.0, 15.0], [2.0, 3.0, 5.0, 7.0, 0.5]
    raw = [20.0, 6.0, -5.0, 0.0, 2.0]  # the first change is the first close itself
    identical(hexlorin.fi(c, v, {"period": 1}), raw)
    identical(hexlorin.fi(c, v, {"period": 5}), [NAN] * 4 + [reference.add_in_order(raw) / 5])
    identical(hexlorin.fi(c, v, {"period": 6}), [NAN] * 5)
    # A NaN among the first period raw values blanks everything; a later one from its bar on.
    identical(hexlorin.fi(c, [2.0, NAN, 5.0, 7.0, 0.5], {"period": 2}), [NAN] * 5)
    got = hexlorin.fi(c, [2.0, 3.0, 5.0, NAN, 0.5], {"period": 2})
    assert not np.isnan(got[1:3]).any() and np.isnan(got[3:]).all()


@pytest.mark.parametrize("config, text", [
    ({"period": 0}, "period must be greater than zero"),
    ([0], "period must be greater than zero"),  # by position: refused after reading
    ({"period": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"period": -3}, "invalid config: invalid value: integer `-3`, expected u32"),
    ({"length": 3}, "invalid config: unknown field `length`, expected `period`"),
    ([], "invalid config: invalid length 0, expected struct FIConfig with 1 element"),
    ([3, 4], "invalid config: invalid length 2, expected fewer elements in array"),
    (True, "invalid config: invalid type: boolean `true`, expected struct FIConfig"),
])
@pytest.mark.parametrize("name", ["force_index", "fi"])
def test_force_index_config_failures(name, config, text):
    _, _, c, v = volume_bars(20, 2)
    raises(ValueError, text, getattr(hexlorin, name), c, v, config)
