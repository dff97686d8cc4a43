"""The SMA-VWAP crossover strategy, checked against a plain loop written from its rule.

Lengths, range checks, configuration records, defaults and registry rows of these strategies are in
test_regression_and_levels.py."""
import pytest

import hexlorin
from reference import sma as ref_sma
from regression_and_level_strategies import bars, crossing_signals, run


def sma_vwap_reference(data, s=3, v=14, source="hlc3", anchored=True, session=1440):
    closes = list(data["closes"])
    highs, lows = data.get("highs", closes), data.get("lows", closes)
    volumes = data.get("volumes", closes)
    a = ref_sma(closes, s)
    b = hexlorin.vwap(highs, lows, closes, volumes,
                      {"period": v, "price_source": source, "anchored": anchored, "session_length": session})
    return crossing_signals(a, list(b), max(s, v))


@pytest.mark.parametrize(
    "config, kwargs",
    [
        (None, {}),
        ({"sessionLength": 50}, {"session": 50}),
        ({"sessionLength": 0, "smaPeriod": 5}, {"session": 0, "s": 5}),
        ({"anchored": False, "vwapPeriod": 10, "sessionLength": 7}, {"anchored": False, "v": 10}),
        ({"priceSource": "HLC3", "anchored": None}, {"source": "HLC3"}),
        ({"price_source": "close", "anchored": False, "smaPeriod": 20}, {"source": "close", "anchored": False, "s": 20}),
    ],
)
@pytest.mark.parametrize("drop", [(), ("volumes",), ("highs", "lows", "volumes")])
def test_sma_vwap_crossover_against_reference(config, kwargs, drop):
    data = {k: v for k, v in bars(300, seed=11).items() if k not in drop}
    signals = run("sma_vwap_crossover", data, config).tolist()
    assert signals == sma_vwap_reference(data, **kwargs)
    assert 1 in signals and -1 in signals
    if kwargs.get("source") == "HLC3" and "highs" in data:  # only the exact lower-case text selects hlc3
        assert signals == run("sma_vwap_crossover", data, {"priceSource": "close"}).tolist()


def test_sma_vwap_crossover_price_source():
    data = bars(300, seed=11)
    typical = run("sma_vwap_crossover", data, {"anchored": False}).tolist()
    close = run("sma_vwap_crossover", data, {"anchored": False, "priceSource": "close"}).tolist()
    assert typical != close
    assert typical == sma_vwap_reference(data, anchored=False)
    assert close == sma_vwap_reference(data, anchored=False, source="close")
    for other in ("Hlc3", "hlc3 ", "", "typical"):
        assert run("sma_vwap_crossover", data, {"anchored": False, "priceSource": other}).tolist() == close


def test_sma_vwap_crossover_restarts_with_each_session():
    n = 3000
    data = bars(n, seed=12, step=0.3)
    assert run("sma_vwap_crossover", data).tolist() == sma_vwap_reference(data)
    # a session restart resets the VWAP to the bar's own price: the lagging SMA falls below it
    closes = [10.0] * 1440 + [20.0] * 20
    assert run("sma_vwap_crossover", {"closes": closes}, {"smaPeriod": 2}).tolist() == [0] * 1440 + [-1] + [0] * 19
    # one session: the VWAP barely moves and the SMA rises through it
    assert run("sma_vwap_crossover", {"closes": closes}, {"smaPeriod": 2, "sessionLength": 0}).tolist() == (
        [0] * 1440 + [1] + [0] * 19)


def test_sma_vwap_crossover_first_signal_bar():
    closes = [10.0] * 14 + [5.0]
    volumes = [1.0] * 15
    assert run("sma_vwap_crossover", {"closes": closes, "volumes": volumes},
               {"anchored": False, "vwapPeriod": 14}).tolist() == [0] * 14 + [-1]
    closes = [10.0] * 13 + [12.0, 30.0]
    signals = run("sma_vwap_crossover", {"closes": closes, "volumes": [1.0] * 14 + [1e6]},
                  {"anchored": False}).tolist()
    assert signals == [0] * 14 + [-1]  # the VWAP jumps to the heavy bar's price, above the SMA
