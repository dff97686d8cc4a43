"""The island reversal strategy on worked examples.

The rule table, configuration, defaults and registry rows of these five strategies are in
test_frame_lines.py."""
import pytest

from line_pattern_strategies import island, run


@pytest.mark.parametrize(
    "hl, config, want",
    [
        ([(10, 9), (12, 11), (12.5, 11.5), (12.2, 11.2), (8.5, 8)], None, [0, 0, 0, 0, -1]),
        ([(10, 9), (12, 11), (12.5, 11.5), (12.2, 11.2), (9.5, 8.8)], None, [0] * 5),
        ([(10, 9), (12, 11), (12.2, 11.2), (8.5, 8)], None, [0] * 4),
        ([(10, 9), (12, 11), (12.2, 11.2), (8.5, 8)], {"minIslandBars": 1}, [0, 0, 0, -1]),
        # the mirror: a gap down, an island below, a gap up above the bar before the island
        ([(10, 9), (8, 7), (7.5, 6.5), (7.8, 6.8), (11, 10.5)], None, [0, 0, 0, 0, 1]),
        ([(10, 9), (12, 11), (12.5, 11.5), (12.2, 11.2), (8.5, 8)], {"minIslandBars": 3, "maxIslandBars": 1},
         [0] * 5),
        ([(10, 9), (12, 11), (12.5, 11.5), (12.2, 11.2), (8.5, 8)], [2, 1], [0] * 5),
    ],
)
def test_island_worked_examples(hl, config, want):
    d = {"highs": [float(a) for a, _ in hl], "lows": [float(b) for _, b in hl], "closes": [1.0] * len(hl)}
    assert run("island_reversal", d, config) == want


@pytest.mark.parametrize(
    "closes, want",
    [([10, 11, 11, 11, 9.5], [0, 0, 0, 0, -1]), ([10, 11, 11.5, 11.2, 9.5], [0] * 5), ([1, 2], [0, 0])],
)
def test_island_from_closes(closes, want):
    assert run("island_reversal", {"closes": [float(x) for x in closes]}) == want


def test_island_longer_than_the_maximum():
    highs = [10.0, 12.0] + [12.5] * 16 + [8.5]
    lows = [9.0, 11.0] + [11.5] * 16 + [8.0]
    d = {"highs": highs, "lows": lows, "closes": highs}
    assert run("island_reversal", d) == [0] * 19  # 17 bars between the gaps
    assert run("island_reversal", d, {"maxIslandBars": 17})[-1] == -1


def test_island_bar_gapping_both_ways():
    """A bar whose high lies below its low gaps both ways; it meets its own gap down at length -1,
    which no count admits."""
    d = {"highs": [10.0, 9.0, 12.0, 20.0], "lows": [9.5, 13.0, 11.0, 19.0], "closes": [1.0] * 4}
    got = run("island_reversal", d, {"minIslandBars": 0})
    assert got == island(d, {"minIslandBars": 0})
