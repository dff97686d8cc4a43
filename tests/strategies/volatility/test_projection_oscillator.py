"""The projection oscillator strategy, its rule written over the module's smoothed line.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import pytest

import hexlorin
from volatility_strategies import bars, error, run, signal


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"period": 5, "smooth": 2}), (3, {"period": 30, "smooth": 20})])
def test_projection_oscillator_follows_the_smoothed_line(seed, config):
    data = bars(300, seed, step=2.0)
    period, smooth = (14, 3) if config is None else (config["period"], config["smooth"])
    spo = hexlorin.po(data["highs"], data["lows"], data["closes"], period, smooth)["spo_result"]
    expected = [0 if i < period + smooth else signal(spo[i] > 70.0, spo[i] < 30.0) for i in range(300)]
    assert run("projection_oscillator", data, config).tolist() == expected
    assert 1 in expected and -1 in expected


def test_projection_oscillator_reads_no_placeholder():
    # Flat prices give bands without width: the oscillator's 0.0 there is no reading, not a sell.
    assert run("projection_oscillator", {"closes": [50.0] * 40}).tolist() == [0] * 40
    assert run("projection_oscillator", {"closes": [50.0] * 40, "highs": [51.0] * 40, "lows": [50.0] * 40}).tolist() == \
        [0] * 17 + [-1] * 23


def test_projection_oscillator_lengths():
    assert error("projection_oscillator", {"closes": []}) == "Highs, lows, and closings arrays cannot be empty"
    assert run("projection_oscillator", {"closes": list(range(17))}).tolist() == [0] * 17
