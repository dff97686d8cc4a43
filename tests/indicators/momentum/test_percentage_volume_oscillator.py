"""Percentage volume oscillator: zero volumes and zero slow averages, and its own checks of
zero periods, made before the configuration is read."""
import pytest

import hexlorin
from checks import identical, identical_dicts, raises
from reference import ppo_ref, pvo_ref

NAN = float("nan")


def test_zero_volumes_and_zero_slow_averages():
    zeros = [0.0] * 12
    got = hexlorin.pvo(zeros, [4, 6, 3])
    identical(got["pvo_result"], [NAN] * 5 + [0.0] * 7)
    identical(got["signal_period"], [NAN] * 7 + [0.0] * 5)
    # The volume line is 0.0 wherever the slow average is 0.0, before the fast one has a value too;
    # the price line is NaN there.
    volumes = [0.0, 0.0, 0.0, 5.0, 6.0, 7.0, 8.0]
    # Bar 3: fast 5 / 4 = 1.25, slow 5 * 2 / 3; (1.25 - 10 / 3) / (10 / 3) * 100 = -62.5.
    pvo = hexlorin.pvo(volumes, [4, 2, 2])
    identical(pvo["pvo_result"][:4], [NAN, 0.0, 0.0, -62.5])
    identical_dicts(pvo, pvo_ref(volumes, 4, 2, 2))
    ppo = hexlorin.percentage_price_oscillator(volumes, [4, 2, 2])
    identical(ppo["ppo_result"][:4], [NAN, NAN, NAN, -62.5])
    identical_dicts(ppo, ppo_ref(volumes, 4, 2, 2))


@pytest.mark.parametrize("name", ["pvo", "percentage_volume_oscillator"])
@pytest.mark.parametrize("config, text", [
    ({"fastPeriod": 0}, "fast_period must be greater than zero"),
    ({"fast_period": 0, "slow_period": 0}, "fast_period must be greater than zero"),
    ({"signal_period": 0, "slow_period": 0}, "slow_period must be greater than zero"),
    ({"signalPeriod": 0}, "signal_period must be greater than zero"),
    ([12, 0, 9], "slow_period must be greater than zero"),
    ([0, 0, 0], "fast_period must be greater than zero"),
    ([None, None, 0], "signal_period must be greater than zero"),
    ({"slowPeriod": 0, "bogus": 1}, "slow_period must be greater than zero"),  # before reading
    ({"slowPeriod": 0.0}, "invalid config: invalid type: floating point `0.0`, expected u32"),
    ({"slowPeriod": -0}, "slow_period must be greater than zero"),
])
def test_volume_oscillator_zero_checks(name, config, text):
    raises(ValueError, text, getattr(hexlorin, name), [1.0, 2.0, 3.0], config)


@pytest.mark.parametrize("extra", [{}, {"nested": [1]}], ids=["plain dict", "general route"])
def test_zero_check_sees_the_key_that_normalisation_keeps(extra):
    """Of keys that normalise alike, the one sorting last ("fast_period" after "fastPeriod") is
    the one kept, and so the one the zero check sees."""
    values = [float(x) for x in range(1, 40)]
    raises(ValueError, "fast_period must be greater than zero", hexlorin.pvo, values,
           {"fast_period": 0, "fastPeriod": 5, **extra})
    passing = {"fast_period": 5, "fastPeriod": 0, **extra}
    if extra:
        raises(ValueError, "invalid config: unknown field `nested`, expected one of `fastPeriod`, `slowPeriod`, "
                           "`signalPeriod`", hexlorin.pvo, values, passing)
    else:
        identical_dicts(hexlorin.pvo(values, passing), pvo_ref(values, 5, 26, 9))
    raises(ValueError, "fast_period must be greater than zero", hexlorin.pvo, values, {"fastPeriod": 0, **extra})
