"""Windows of one repeated value. Their spread, slope and deviation are exactly 0, but the rounded
sums of an inexact value (101.37, 1e6 + 0.3) can leave a residue that passes a threshold. Each
case states what the definition gives: 0.0 for a correlation, no hedge ratio or z-score, a band
without width, a flat line, no signal; beside it a counterpart that is not flat."""
import math

import numpy as np
import pytest

import hexlorin

NAN = float("nan")
INEXACT = [101.37, 1e6 + 0.3]


def rising(n):
    return np.array([100.0 + 0.7 * i + (i % 3) for i in range(n)])


def run(id_, input_, config=None):
    return hexlorin.run_strategy(id_, input_, config).tolist()


# ---------------------------------------------------------------- indicators

@pytest.mark.parametrize("fn", [hexlorin.correlation, hexlorin.pearson_correlation])
@pytest.mark.parametrize("c", INEXACT)
@pytest.mark.parametrize("gap", [False, True])  # without NaN: the vector path; with one: the pair-skipping loop
def test_correlation_of_a_repeated_value_is_zero(fn, c, gap):
    x, y = np.full(20, c), rising(20)
    if gap:
        y[0] = NAN
    for a, b in ((x, y), (y, x)):
        out = fn(a, b)
        assert out[13:].tolist() == [0.0] * 7
    # Not flat: a line of the other series correlates fully.
    assert fn(2.0 * y + 1.0, y)[13:].tolist() == pytest.approx([1.0] * 7, abs=1e-12)


def test_correlation_of_a_repeated_infinity_stays_undefined():
    x, y = np.full(5, math.inf), rising(5)
    assert np.isnan(hexlorin.correlation(x, y, [3])[2:]).all()


@pytest.mark.parametrize("c", INEXACT + [100.1])
def test_cointegration_against_a_repeated_second_series_has_no_hedge_ratio(c):
    x = np.array([100.0 + 0.5 * i + (i % 3) for i in range(70)])
    assert np.isnan(hexlorin.cointegration(x, np.full(70, c))[59:]).all()
    # Not flat: numbers from position 60 on.
    assert not np.isnan(hexlorin.cointegration(x, rising(70))[60:]).any()


@pytest.mark.parametrize("c", INEXACT)
def test_cointegration_of_a_repeated_first_series_has_no_z_score(c):
    # Over bars 0-39 x repeats c: the hedge ratio is 0, every spread is c, their variance 0.
    x = np.concatenate([np.full(40, c), c + np.sin(np.arange(40.0))])
    out = hexlorin.cointegration(x, rising(80), {"period": 5, "betaPeriod": 10})
    assert np.isnan(out[:40]).all()
    assert not np.isnan(out[60:]).any()


@pytest.mark.parametrize("c", INEXACT)
def test_projection_band_of_repeated_values(c):
    flat = np.full(30, c)
    # Highs and lows at one level: a band without width, read as 0.0.
    assert hexlorin.po(flat, flat, flat)["po_result"].tolist() == [0.0] * 30
    # A band one wide with the close half way: exactly 50 (each edge fitted flat, pushed by 0).
    assert hexlorin.po(flat + 0.5, flat - 0.5, flat)["po_result"].tolist() == [50.0] * 30


@pytest.mark.parametrize("points, expected", [
    ([5.0, 101.37, 6.0, 101.37, 7.0, 101.37, 8.0, 101.37], [0.0, 101.37]),   # one height: the flat line
    ([100.0, 1e6 + 0.3, 101.0, 1e6 + 0.3, 102.0, 1e6 + 0.3], [0.0, 1e6 + 0.3]),
    ([3.0, 1.0, 3.0, 2.0, 3.0, 6.0], [0.0, 3.0]),                          # one x: slope 0, the mean y
    ([0.0, 1.0, 1.0, 3.0, 2.0, 5.0], [2.0, 1.0]),                          # a sloped line
])
def test_line_through_points_at_one_height(points, expected):
    assert hexlorin.linear_regression(points).tolist() == expected


def rectangle_closes():
    """A rise of 11 % over bars 0-10, then swing highs at 102.37 (bars 13, 17, 21, 25) and swing
    lows at 100.37 (bars 15, 19, 23, 27), a close on the top line at bar 29 and 103.5 at bar 30."""
    swing = [100.37, 101.0, 102.37, 101.0]
    return [90.0 + k for k in range(11)] + [swing[(k - 11) % 4] for k in range(11, 30)] + [103.5] * 6


def test_flat_rectangle_with_zero_slope_tolerance():
    # Both lines are exactly flat, so a slope tolerance of 0 admits them; the close leaves the
    # range upwards from the top line itself after a prior rise: a buy on bar 30.
    config = {"lookback": 20, "trendBars": 10, "minPoints": 2, "slopeTolerance": 0.0}
    expected = [0] * 30 + [1] + [0] * 5
    assert run("rectangle_breakout", {"closes": rectangle_closes()}, config) == expected


# ---------------------------------------------------------------- strategies

def test_correlation_pair_reads_zero_over_a_repeated_close():
    # The correlation is 0.0 on every window: it never crosses a level of 0.
    closes, second = [101.37] * 40, rising(40).tolist()
    config = {"period": 14, "entryThreshold": 0.0, "exitThreshold": 0.0, "secondCloses": second}
    assert run("correlation_pair_trading", {"closes": closes}, config) == [0] * 40


@pytest.mark.parametrize("c", INEXACT)
def test_cointegration_pair_reads_no_z_score_over_a_repeated_close(c):
    closes, second = [c] * 120, (np.arange(120) * 0.5 + 3.0).tolist()
    assert run("cointegration_pair_trading", {"closes": closes}, {"secondCloses": second}) == [0] * 120


@pytest.mark.parametrize("c", INEXACT + [7.77, 0.1])
def test_mad_reversion_is_silent_over_a_repeated_close(c):
    assert run("mad_reversion", {"closes": [c] * 40}) == [0] * 40
    # Not flat: a jump far above the window's band is a sell.
    assert run("mad_reversion", {"closes": [c] * 20 + [c * 2]}) == [0] * 20 + [-1]


@pytest.mark.parametrize("c", INEXACT)
def test_projection_oscillator_strategy_is_silent_over_repeated_bars(c):
    bars = [c] * 60
    assert run("projection_oscillator", {"closes": bars, "highs": bars, "lows": bars}) == [0] * 60
