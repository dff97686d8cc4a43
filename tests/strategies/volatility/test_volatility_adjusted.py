"""The volatility-adjusted strategy after an undefined return.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import pytest

from volatility_strategies import run


@pytest.mark.parametrize("bad_at, bad", [(25, 0.0), (30, -5.0), (1, 0.0)])
def test_volatility_adjusted_gives_nothing_from_the_first_undefined_return_on(bad_at, bad):
    c = [100.0 + (i % 3) * 0.01 for i in range(60)]
    c[bad_at] = bad
    out = run("volatility_adjusted", {"closes": c}).tolist()
    clean = run("volatility_adjusted", {"closes": c[:bad_at]}).tolist()
    assert out[:bad_at] == clean and out[bad_at:] == [0] * (60 - bad_at)
