"""The OBV confirmation strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

import reference
from volume_strategies import CLOSES_AND_VOLUMES, above, bars, below, error_text, obv_plain, run, signals


def obv_confirmation(closes, volumes, obv_period=10, price_period=10):
    line = obv_plain(list(closes), list(volumes))
    average = reference.sma(line, obv_period)
    return signals(len(line), max(obv_period, price_period), lambda i: above(line, average, i),
                   lambda i: below(line, average, i))


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"obvPeriod": 5}), (3, [12, 20]), (4, {"obvPeriod": 50})])
def test_obv_confirmation_follows_its_rule(seed, config):
    d = bars(400, seed)
    conf = dict(zip(["obvPeriod", "pricePeriod"], config)) if isinstance(config, list) else (config or {})
    out = run("obv_confirmation", d, config).tolist()
    assert out == obv_confirmation(d["closes"], d["volumes"], conf.get("obvPeriod", 10), conf.get("pricePeriod", 10))
    assert {1, -1} <= set(out)


def test_obv_confirmation_cases():
    d = bars(200, 7)
    assert error_text("obv_confirmation", bars(10, 1)) == \
        "Insufficient data: Insufficient data for OBV Confirmation strategy"
    assert run("obv_confirmation", bars(11, 1)).tolist()[:10] == [0] * 10
    # The price period only lengthens the warm-up.
    longer = run("obv_confirmation", d, {"pricePeriod": 30}).tolist()
    assert longer[:30] == [0] * 30 and longer[30:] == run("obv_confirmation", d).tolist()[30:]
    assert error_text("obv_confirmation", bars(30, 1), {"pricePeriod": 30}) == \
        "Insufficient data: Insufficient data for OBV Confirmation strategy"
    assert error_text("obv_confirmation", d, {"obvPeriod": 4}) == "Validation error: OBV period must be between 5 and 50"
    assert error_text("obv_confirmation", d, {"obvPeriod": 4, "pricePeriod": 60}) == \
        "Validation error: OBV period must be between 5 and 50"
    assert error_text("obv_confirmation", d, {"pricePeriod": 60}) == \
        "Validation error: Price period must be between 5 and 50"
    short = bars(5, 1)
    assert error_text("obv_confirmation", short | {"volumes": short["volumes"][:-1]}) == CLOSES_AND_VOLUMES
    # Without volumes the closes weigh.
    closes = list(d["closes"])
    assert run("obv_confirmation", {"closes": closes}).tolist() == obv_confirmation(closes, closes)


def test_obv_confirmation_refuses_an_overflowing_line():
    closes = [float(x) for x in range(1, 30)]
    assert error_text("obv_confirmation", {"closes": closes, "volumes": [1e308] * 29}) == \
        "Input contains a non-finite value (NaN or Infinity)"
