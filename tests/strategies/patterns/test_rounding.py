"""The rounding reversal strategy on a saucer and a dome.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
from pattern_strategies import run


def parabola(n, a):
    """Closes on a parabola a * (x - mid)^2 + 100, a saucer for a > 0 and a dome for a < 0."""
    mid = (n - 1) / 2
    return [100.0 + a * (x - mid) ** 2 for x in range(n)]


def test_rounding_reversal_buys_a_saucer_and_sells_a_dome():
    """A saucer followed by a rise through its rim buys; the mirror dome sells."""
    saucer = parabola(41, 0.05) + [200.0]
    dome = parabola(41, -0.05) + [0.0]
    cfg = {"lookback": 40, "curvatureTolerance": 0.01}
    assert run("rounding_reversal", {"closes": saucer}, cfg)[-1] == 1
    assert run("rounding_reversal", {"closes": dome}, cfg)[-1] == -1
    assert set(run("rounding_reversal", {"closes": saucer}, cfg)[:-1]) == {0}
