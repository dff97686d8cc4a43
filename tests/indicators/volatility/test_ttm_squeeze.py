"""TTM squeeze, against the Bollinger and Keltner references on bars that alternate calm and
wild stretches."""
import math

import numpy as np
import pytest

import hexlorin
from checks import identical, raises
from reference import bands_ref, keltner_ref

NAN = float("nan")
PERIOD_ZERO = "Period must be greater than 0, got 0"


def regime_bars(n, seed):
    """Calm and wild stretches in turn (each 5 to 25 bars), so squeezes start and end often."""
    rng = np.random.default_rng(seed)
    scale, closes, spreads, c = [], [], [], 100.0
    while len(scale) < n:
        scale += [rng.choice([0.05, 0.3, 2.0])] * int(rng.integers(5, 26))
    for s in scale[:n]:
        c = round(c + rng.normal(0, s), 2)
        closes.append(c)
        spreads.append(round(abs(rng.normal(0, 0.5)) + 0.1, 2))
    closes, spreads = np.array(closes), np.array(spreads)
    return closes + spreads * rng.uniform(0, 1, n), closes - spreads * rng.uniform(0, 1, n), closes


def squeeze_ref(h, l, c, bb_period=20, k=2.0, kc_period=20):
    b, kc = bands_ref(list(c), bb_period, k), keltner_ref(h, l, c, kc_period)
    bu, bl, ku, kl = b["upper"], b["lower"], kc["upper"], kc["lower"]
    flags, labels = [False] * len(c), [None] * len(c)
    for i in range(len(c)):
        if any(math.isnan(x[i]) for x in (bu, bl, ku, kl)):
            continue
        flags[i] = kl[i] <= bl[i] and bu[i] <= ku[i]
        if i > 0 and not flags[i] and flags[i - 1]:
            if bu[i] > ku[i] and ku[i] >= bu[i - 1]:
                labels[i] = "up"
            elif bl[i] < kl[i] and bl[i - 1] >= kl[i]:
                labels[i] = "down"
    return flags, labels


def check_squeeze(got, flags, labels):
    assert list(got) == ["breakout", "in_squeeze"]
    assert got["in_squeeze"].dtype == np.bool_
    assert got["in_squeeze"].tolist() == flags
    if any(labels):
        assert got["breakout"] == labels
    else:
        identical(got["breakout"], [NAN] * len(flags))


# ---------------------------------------------------------------- TTM squeeze

@pytest.mark.parametrize("seed, settings, both_labels", [
    (1, (5, 1.0, 5), False),
    (2, (8, 1.5, 4), True),
    (3, (4, 0.8, 10), True),
    (4, (20, 2.0, 20), True),
    (5, (6, 0.0, 6), False),  # the bands on the moving average
])
def test_ttm_squeeze_matches_the_definitions(seed, settings, both_labels):
    h, l, c = regime_bars(600, seed)
    flags, labels = squeeze_ref(h, l, c, *settings)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, *settings), flags, labels)
    assert any(flags) and not all(flags)
    assert ("up" in labels and "down" in labels) == both_labels


def test_ttm_squeeze_defaults_warm_up_and_nan():
    h, l, c = regime_bars(120, 7)
    default = hexlorin.ttm_squeeze(h, l, c, None, None, None)
    explicit = hexlorin.ttm_squeeze(highs=h, lows=l, closes=c, bb_period=20, bb_std_dev=2.0, kc_period=20)
    assert default["in_squeeze"].tolist() == explicit["in_squeeze"].tolist()
    check_squeeze(default, *squeeze_ref(h, l, c))
    warm = hexlorin.ttm_squeeze(h, l, c, 3, 1.0, 9)  # nothing before bar max(3, 9) - 1
    assert not warm["in_squeeze"][:8].any()
    check_squeeze(hexlorin.ttm_squeeze(h[:10], l[:10], c[:10], 11, None, 12), [False] * 10, [None] * 10)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, 5, NAN, 5), [False] * 120, [None] * 120)
    c = list(c)
    c[60] = NAN  # no refusal: every bar from there on is outside (the averages stay NaN)
    got = hexlorin.ttm_squeeze(h, l, c, 5, 1.0, 5)
    check_squeeze(got, *squeeze_ref(h, l, c, 5, 1.0, 5))
    assert not got["in_squeeze"][60:].any()


def test_ttm_squeeze_labels_on_a_hand_made_end():
    # Flat closes with narrow bars squeeze; a jump widens the Bollinger bands past the Keltner
    # channel on both sides on the bar of the jump (up and then down). Jump up at bar 8: upper
    # Bollinger 11 + 2 * sqrt(3) = 14.46 above the upper Keltner 11.6 + 2 * 1.0175 = 13.635,
    # which is at least the previous upper Bollinger band (10): "up". The drop at bar 16 takes
    # the lower band below the channel too, but "up" is tested first.
    c = [10.0] * 8 + [14.0] * 8 + [9.0]
    h = [x + 0.01 for x in c]
    l = [x - 0.01 for x in c]
    flags, labels = squeeze_ref(h, l, c, 4, 2.0, 4)
    check_squeeze(hexlorin.ttm_squeeze(h, l, c, 4, 2.0, 4), flags, labels)
    assert flags == [False] * 3 + [True] * 5 + [False] * 3 + [True] * 5 + [False]
    assert labels == [None] * 8 + ["up"] + [None] * 7 + ["up"]
    assert bands_ref(c, 4)["lower"][16] < keltner_ref(h, l, c, 4)["lower"][16]


@pytest.mark.parametrize("args, kwargs, exc, text", [
    (([1.0], [1.0], [1.0], 20, 2.0, 0), {}, ValueError, PERIOD_ZERO),
    (([1.0], [1.0], [1.0], 0, None, None), {}, ValueError, PERIOD_ZERO),
    (([1.0, 2.0, 3.0], [1.0, 2.0, 3.0], [1.0, 2.0]), {"bb_period": 0, "bb_std_dev": None, "kc_period": 0},
     ValueError, "closes has length 2, expected 3"),
    (([], [1.0], [1.0], 0, None, None), {}, ValueError, "highs must not be empty"),
    (([1.0], [1.0], [1.0], None, None), {}, TypeError,
     "ttm_squeeze() missing 1 required positional argument: 'kc_period'"),
])
def test_ttm_squeeze_failures(args, kwargs, exc, text):
    raises(exc, text, hexlorin.ttm_squeeze, *args, **kwargs)


def test_ttm_squeeze_argument_conversion_notes():
    one = [1.0]
    e = raises(OverflowError, "out of range integral type conversion attempted", hexlorin.ttm_squeeze,
               [], one, one, None, None, -1)
    assert e.__notes__ == ["while processing 'kc_period'"]
    with pytest.raises(TypeError) as info:
        hexlorin.ttm_squeeze(one, one, one, None, "2", None)
    assert info.value.__notes__ == ["while processing 'bb_std_dev'"]
