"""The Ichimoku strategy crossing the cloud, compared with a plain loop written here from its rule.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import pytest

from momentum_strategies import NAN, bars, closes, run


def midpoint(highs, lows, end, window):
    return (max(highs[end - window + 1:end + 1]) + min(lows[end - window + 1:end + 1])) / 2


def cloud_reference(highs, lows, closes_, short, medium, long_, close):
    """The rule from the definitions: a span counts over bar i only where it was computed from full
    windows at bar i - medium; an edge is NaN where no span counts."""
    n = len(closes_)
    top, bottom = [NAN] * n, [NAN] * n
    for i in range(n):
        b = i - medium
        spans = []
        if b >= 0 and short >= 1 and medium >= 1 and b >= max(short, medium) - 1:
            spans.append((midpoint(highs, lows, b, short) + midpoint(highs, lows, b, medium)) / 2)
        if b >= 0 and long_ >= 1 and b >= long_ - 1:
            spans.append(midpoint(highs, lows, b, long_))
        if spans:
            top[i], bottom[i] = max(spans), min(spans)
    gate = max(short, medium, long_, close)
    out = [0] * n
    for i in range(gate, n):
        c0, c1 = closes_[i - 1], closes_[i]
        out[i] = 1 if c0 <= top[i - 1] and c1 > top[i] else -1 if c0 >= bottom[i - 1] and c1 < bottom[i] else 0
    return out


@pytest.mark.parametrize("config", [
    {"short": 9, "medium": 26, "long": 52, "close": 26},
    {"short": 3, "medium": 5, "long": 8, "close": 2},
    {"short": 12, "medium": 4, "long": 6, "close": 1},   # tenkan warms up longer than kijun
    {"short": 2, "medium": 3, "long": 40, "close": 0},
    {"short": 0, "medium": 3, "long": 5, "close": 0},    # no tenkan: span A never counts
    {"short": 3, "medium": 0, "long": 5, "close": 7},    # no shift
    {"short": 3, "medium": 4, "long": 0, "close": 0},    # no span B
])
@pytest.mark.parametrize("seed", [1, 2])
def test_ichimoku_crosses_the_cloud(config, seed):
    h, l, c = bars(250, seed)
    expected = cloud_reference(list(h), list(l), list(c), config["short"], config["medium"], config["long"],
                               config["close"])
    assert any(expected) and run("ichimoku", {"highs": h, "lows": l, "closes": c}, config) == expected


def test_ichimoku_reads_no_crossing_against_span_fillers():
    # flat at 100, then a fall at bar 70: span B is still warming up until position 77
    c = [100.0] * 70 + [50.0] * 20
    expected = [0] * 90
    expected[70] = -1  # the close falls through span A, the only edge there is
    assert run("ichimoku", {"closes": c}) == expected  # nothing at bar 77
    # tenkan (12) warms up longer than kijun (4): span A's kijun / 2 is no edge
    c = [100.0] * 32 + [70.0] * 8
    signals = run("ichimoku", {"closes": c}, {"short": 12, "medium": 4, "long": 6, "close": 0})
    assert signals == [0] * 32 + [-1] + [0] * 7


def test_ichimoku_default_gate_and_equal_lengths():
    h, l, c = bars(53, 1)
    assert len(run("ichimoku", {"highs": h, "lows": l, "closes": c})) == 53
    assert run("ichimoku", {"closes": closes(101)}, {"close": 100}) == [0] * 101
