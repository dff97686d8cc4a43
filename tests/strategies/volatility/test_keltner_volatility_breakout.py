"""The Keltner volatility breakout signals on every bar beyond the channel.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
from volatility_strategies import run


def test_keltner_volatility_breakout_signals_every_bar_beyond_the_channel():
    c = [100.0] * 25 + [200.0, 210.0, 220.0]
    out = run("keltner_volatility_breakout", {"closes": c}).tolist()
    assert out[25:] == [-1, -1, -1] and out[:25] == [0] * 25
