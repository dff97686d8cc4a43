"""The volume profile + RSI strategy, compared with a rule loop written here over the module's own
RSI; the profile's bins are looked up here by a plain scan of the levels.

Defaults, registry rows and configuration messages of this group are in test_vwap_and_patterns.py."""
import math

import numpy as np
import pytest

import hexlorin
from composite_strategies import bars, fails, rsi, run
from vwap_and_pattern_strategies import DEFAULTS, VALIDATION4


def profile_bin(levels, price):
    """The bin whose range holds the price, by a scan from the lowest level: bin k holds
    [levels[k], levels[k+1]); the last bin holds everything from its level up; a price below
    the lowest level counts in bin 0."""
    for k in range(len(levels) - 1):
        if levels[k] <= price < levels[k + 1]:
            return k
    return 0 if price < levels[0] else len(levels) - 1


def volume_profile_reference(data, cfg):
    p = {**DEFAULTS["volume_profile_rsi"]["params"], **cfg}
    c = data["closes"]
    h, l, v = (data.get(k, c) for k in ("highs", "lows", "volumes"))
    prof = hexlorin.volume_profile(h, l, v, p["volumeProfileBins"])
    levels, volumes = prof["price_levels"].tolist(), prof["volumes"].tolist()
    r = rsi(c, p["rsiPeriod"])
    out = [0] * len(c)
    if len(levels) < 2:
        return out
    median = sorted(volumes)[len(volumes) // 2]
    for i in range(max(p["rsiPeriod"] + 1, 2), len(c)):
        if math.isnan(c[i]):
            continue
        vol = volumes[profile_bin(levels, c[i])]
        if vol > median and r[i] < p["rsiOversold"]:
            out[i] = 1
        elif r[i] > p["rsiOverbought"] and vol < median:
            out[i] = -1
    return out


@pytest.mark.parametrize("cfg", [{}, {"volumeProfileBins": 7, "rsiPeriod": 5, "rsiOversold": 50.0,
                                      "rsiOverbought": 50.0},
                                 {"volumeProfileBins": 4, "rsiOversold": 45.0, "rsiOverbought": 55.0}])
@pytest.mark.parametrize("drop", [(), ("volumes",), ("highs", "lows")])
def test_volume_profile_rsi_signals(cfg, drop):
    data = bars(400, 31)
    for k in drop:
        del data[k]
    want = volume_profile_reference(data, cfg)
    assert run("volume_profile_rsi", data, cfg) == want
    assert 1 in want and -1 in want


def test_volume_profile_rsi_median_of_four_bins():
    # Four bins of width 1 from 0 to 4 holding 10, 40, 20, 30: the median is 30 (sorted index 2).
    closes = [0.5, 1.5, 2.5, 3.5]
    volumes = [10.0, 40.0, 20.0, 30.0]
    # Bars inside one bin each: highs just below the next level.
    highs = [0.5, 1.5, 2.5, 4.0]
    lows = [0.0, 1.1, 2.1, 3.1]
    prof = hexlorin.volume_profile(highs, lows, volumes, 4)
    assert prof["volumes"].tolist() == [10.0, 40.0, 20.0, 30.0]
    # Then a long tail of bars with no volume and prices inside the bins, the RSI falling.
    n = 40
    c = np.concatenate([closes, np.linspace(3.9, 0.05, n)])
    data = {"closes": c, "highs": np.concatenate([highs, c[4:]]), "lows": np.concatenate([lows, c[4:]]),
            "volumes": np.concatenate([volumes, np.zeros(n)])}
    got = run("volume_profile_rsi", data, {"volumeProfileBins": 4, "rsiPeriod": 2, "rsiOversold": 101.0,
                                             "rsiOverbought": 101.0})
    lv = hexlorin.volume_profile(data["highs"], data["lows"], data["volumes"], 4)
    assert lv["volumes"].tolist() == [10.0, 40.0, 20.0, 30.0]
    for i in range(3, len(c)):
        k = profile_bin(lv["price_levels"].tolist(), c[i])
        assert got[i] == (1 if k == 1 else 0), i  # only the bin of 40 lies above the median of 30


def test_volume_profile_rsi_close_outside_the_profile():
    # Highs and lows that do not bracket the closes: a close below the lowest low counts in the
    # lowest bin, one above the highest high in the top bin.
    n = 60
    rng = np.random.default_rng(5)
    closes = np.round(50 + np.cumsum(rng.normal(0, 1, n)), 1)
    highs = np.full(n, 60.0)
    lows = np.full(n, 55.0)
    volumes = np.ones(n)
    highs[0], lows[0], volumes[0] = 56.0, 55.0, 1000.0  # the lowest bin is the heavy one
    data = {"closes": closes, "highs": highs, "lows": lows, "volumes": volumes}
    cfg = {"volumeProfileBins": 5, "rsiPeriod": 3, "rsiOversold": 101.0, "rsiOverbought": -1.0}
    got = run("volume_profile_rsi", data, cfg)
    assert got == volume_profile_reference(data, cfg)
    below = [i for i in range(4, n) if closes[i] < 55.0]
    assert below and all(got[i] == 1 for i in below)


def test_volume_profile_rsi_edges():
    fails("volume_profile_rsi", {"closes": np.arange(14.0)}, None,
          "Insufficient data: Volume Profile + RSI requires at least 15 data points, got 14")
    assert run("volume_profile_rsi", {"closes": np.arange(15.0) + 1}) == [0] * 15
    for period in (0, 1):
        fails("volume_profile_rsi", {"closes": [1.0]}, {"rsiPeriod": period},
              "Insufficient data: Volume Profile + RSI requires at least 2 data points, got 1")
        assert run("volume_profile_rsi", {"closes": [1.0, 2.0]}, {"rsiPeriod": period}) == [0, 0]
    fails("volume_profile_rsi", {"closes": np.arange(20.0), "volumes": np.arange(19.0)}, None, VALIDATION4)
    # too few closes come before unequal lengths
    fails("volume_profile_rsi", {"closes": np.arange(5.0), "volumes": np.arange(4.0)}, None,
          "Insufficient data: Volume Profile + RSI requires at least 15 data points, got 5")
    fails("volume_profile_rsi", {"closes": np.arange(20.0)}, {"rsiPeriod": 4294967295},
          "Insufficient data: Volume Profile + RSI requires at least 4294967296 data points, got 20")
    # one level (constant closes) or none (0 bins): nothing signals
    assert run("volume_profile_rsi", {"closes": np.full(30, 7.0)}, {"rsiOversold": 101.0}) == [0] * 30
    assert run("volume_profile_rsi", bars(60, 1), {"volumeProfileBins": 0, "rsiOversold": 101.0}) == [0] * 60


def test_volume_profile_rsi_bins_beyond_memory_raise():
    with pytest.raises(MemoryError):
        hexlorin.run_strategy("volume_profile_rsi", bars(60, 1), {"volumeProfileBins": 4294967295})
