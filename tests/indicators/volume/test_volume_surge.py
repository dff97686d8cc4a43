"""Volume surge flags, against a plain loop: the mean of the window ending at the bar,
the bar's own volume included, times the multiplier, compared strictly."""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")


def surge(volumes, period=20, multiplier=2.0):
    n = len(volumes)
    if n < period:
        return []
    volumes = list(volumes)
    out = []
    for i in range(n):
        if period == 0 or i < period - 1:
            out.append(False)
            continue
        window = volumes[i - period + 1:i + 1]
        if any(math.isnan(v) for v in window):
            out.append(False)
            continue
        base = reference.add_in_order(window) / period
        out.append(bool(volumes[i] > base * multiplier))
    return out


@pytest.mark.parametrize("fn", [hexlorin.volume_surge, hexlorin.vs])
@pytest.mark.parametrize("config", [None, {"period": 5}, {"period": 3, "multiplier": 1.2}, [4, 1.5], [1, 0.5],
                                    {"multiplier": -1}, {"period": 7, "multiplier": 0}])
def test_flags_follow_the_definition(fn, config):
    rng = np.random.default_rng(11)
    volumes = rng.integers(0, 5, 400).astype(float) * 1000
    volumes[rng.integers(0, 400, 30)] = 9000.0
    conf = dict(zip(["period", "multiplier"], config)) if isinstance(config, list) else (config or {})
    out = fn(volumes, config)
    assert out.dtype == np.bool_
    assert out.tolist() == surge(volumes, conf.get("period", 20), conf.get("multiplier", 2.0))


@pytest.mark.parametrize("volumes, config, expected", [
    ([100.0] * 19, None, []),                                    # shorter than the period: no flags, no error
    ([100.0] * 19 + [5000.0], None, [False] * 19 + [True]),      # only the last bar can surge
    ([100.0] * 30, None, [False] * 30),                          # constant volume never surges
    ([1.0, 1.0, 4.0], {"period": 3}, [False, False, False]),     # 4 == 2 * mean: not strictly above
    ([1.0, NAN, 9.0, 1.0, 9.0], {"period": 2, "multiplier": 1.1}, [False, False, False, False, True]),
    ([5.0, 1.0, 2.0], [0, 2.0], [False, False, False]),            # period 0 by position: baseline NaN
])
def test_surge_cases(volumes, config, expected):
    assert hexlorin.volume_surge(volumes, config).tolist() == expected


def test_a_window_of_zero_volumes_averages_exactly_zero():
    # After large volumes leave the window, the running sum can end slightly below 0; a bar of
    # volume 0 against a zero baseline is not a surge, with any multiplier.
    volumes = [1e17, 0.1, 0.3, 0.0, 0.0, 0.0, 0.0]
    for multiplier in (2.0, 1.0, 0.5):
        assert hexlorin.volume_surge(volumes, {"period": 3, "multiplier": multiplier}).tolist()[-2:] == [False, False]


@pytest.mark.parametrize("volumes, config, message", [
    ([], None, "volumes must not be empty"),
    ([], {"period": 0}, "volumes must not be empty"),           # emptiness comes before the configuration
    ([1.0], {"period": 0}, "period must be greater than zero"),
    ([1.0], {"length": 3}, "invalid config: unknown field `length`, expected `period` or `multiplier`"),
    ([1.0], [20], "invalid config: invalid length 1, expected struct VolumeSurgeConfig with 2 elements"),
])
def test_surge_failures(volumes, config, message):
    with pytest.raises(ValueError) as e:
        hexlorin.volume_surge(volumes, config)
    assert str(e.value) == message
