"""The candlestick reversal strategy against plain loops over the candle definitions.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import numpy as np
import pytest

from pattern_strategies import error, mismatch, ohlc, run, to_signal


def body(o, c):
    return abs(c - o)


def trend(c, i, t):
    """+1 after a decline over t bars before bar i, -1 after a rise, 0 otherwise."""
    if i <= t:
        return 0
    before, last = c[i - 1 - t], c[i - 1]
    return 1 if before > last else -1 if last > before else 0


def one_candle(o, h, l, c, ratio, mult, t, shape, side):
    """The one-candle rules: shape tests on a small body, then the prior trend."""
    n = len(c)
    out = [0.0] * n
    for i in range(1, n):
        rng = h[i] - l[i]
        if not rng > 0:
            continue
        b = body(o[i], c[i])
        if not b / rng <= ratio:
            continue
        up = h[i] - max(o[i], c[i])
        lo = min(o[i], c[i]) - l[i]
        ok = {"spinning": up >= b and lo >= b,
              "long_legged": up >= mult * b and lo >= mult * b,
              "lower": lo >= mult * b and up <= b,
              "upper": up >= mult * b and lo <= b}[shape]
        if not ok:
            continue
        tr = trend(c, i, t)
        if side == "both" or (side == "bull" and tr == 1) or (side == "bear" and tr == -1):
            out[i] = float(tr)
    return out


def harami(o, h, l, c, ratio, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c)):
        o1, c1, o2, c2 = o[i - 1], c[i - 1], o[i], c[i]
        small = body(o2, c2) <= ratio * body(o1, c1)
        if bullish and o1 > c1 and c2 > o2 and c2 <= o1 and o2 >= c1 and small:
            out[i] = 1.0
        if not bullish and c1 > o1 and o2 > c2 and o2 <= c1 and c2 >= o1 and small:
            out[i] = -1.0
    return out


def piercing(o, h, l, c, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c)):
        mid = (c[i - 1] + o[i - 1]) * 0.5
        if bullish and o[i - 1] > c[i - 1] and o[i] < l[i - 1] and mid < c[i] < o[i - 1]:
            out[i] = 1.0
        if not bullish and c[i - 1] > o[i - 1] and o[i] > h[i - 1] and o[i - 1] < c[i] < mid:
            out[i] = -1.0
    return out


def tweezer(o, h, l, c, tol, bottom):
    out = [0.0] * len(c)
    x = l if bottom else h
    for j in range(4, len(c)):
        ratio = abs(x[j] - x[j - 1]) / max(x[j], 1e-9)
        if bottom and ratio <= tol and c[j - 4] > c[j - 1]:
            out[j] = 1.0
        if not bottom and ratio <= tol and c[j - 1] > c[j - 4]:
            out[j] = -1.0
    return out


def strong(o, h, l, c, k, minimum):
    rng = h[k] - l[k]
    return rng > 0 and body(o[k], c[k]) / rng >= minimum


def soldiers(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for u in range(2, len(c)):
        ks = (u - 2, u - 1, u)
        if not all(strong(o, h, l, c, k, minimum) for k in ks):
            continue
        if bullish and all(c[k] > o[k] for k in ks) and all(o[k - 1] < o[k] < c[k - 1] < c[k] for k in ks[1:]):
            out[u] = 1.0
        if not bullish and all(o[k] > c[k] for k in ks) and all(o[k - 1] > o[k] > c[k - 1] > c[k] for k in ks[1:]):
            out[u] = -1.0
    return out


def inside(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for i in range(1, len(c) - 1):
        j = i + 1
        if not strong(o, h, l, c, j, minimum):
            continue
        if bullish and c[j] > o[j] and c[i] <= o[i - 1] and c[i - 1] <= o[i] and c[j] > o[i - 1]:
            out[j] = 1.0
        if not bullish and o[j] > c[j] and o[i - 1] <= c[i] and o[i] <= c[i - 1] and c[j] < c[i - 1]:
            out[j] = -1.0
    return out


def outside(o, h, l, c, minimum, bullish):
    out = [0.0] * len(c)
    for k in range(1, len(c) - 1):
        if not strong(o, h, l, c, k, minimum):
            continue
        if (bullish and o[k - 1] > c[k - 1] and o[k] <= c[k - 1] and c[k] >= o[k - 1] and c[k] > o[k]
                and c[k + 1] > o[k + 1] and c[k + 1] > c[k]):
            out[k + 1] = 1.0
        if (not bullish and c[k - 1] > o[k - 1] and o[k] >= c[k - 1] and c[k] <= o[k - 1] and o[k] > c[k]
                and o[k + 1] > c[k + 1] and c[k + 1] < c[k]):
            out[k + 1] = -1.0
    return out


def abandoned_baby(o, h, l, c, doji, minimum):
    out = [0.0] * len(c)
    for m in range(2, len(c)):
        rng = h[m - 1] - l[m - 1]
        if not (rng > 0 and body(o[m - 1], c[m - 1]) / rng <= doji):
            continue
        if not (strong(o, h, l, c, m - 2, minimum) and strong(o, h, l, c, m, minimum)):
            continue
        if o[m - 2] > c[m - 2] and h[m - 1] < c[m - 2] and h[m - 1] < l[m] and c[m] > o[m]:
            out[m] = 1.0
        elif c[m - 2] > o[m - 2] and l[m - 1] > c[m - 2] and l[m - 1] > h[m] and o[m] > c[m]:
            out[m] = -1.0
    return out


def candle_ref(name, d, bodyRatio=None, shadowMultiplier=None, trendBars=None, minBodyRatio=None,
               shadowTolerance=None):
    o, h, l, c = (list(x) for x in ohlc(d))
    t = 5 if trendBars is None else trendBars
    m = 2.0 if shadowMultiplier is None else shadowMultiplier
    r = lambda default: default if bodyRatio is None else bodyRatio
    mb = lambda default: default if minBodyRatio is None else minBodyRatio
    single = {"hammer": ("lower", "bull"), "inverted_hammer": ("upper", "bull"), "hanging_man": ("lower", "bear"),
              "shooting_star": ("upper", "bear")}
    dojis = {"spinning_top": (0.3, "spinning", "both"), "long_legged_doji": (0.1, "long_legged", "both"),
             "dragonfly_doji": (0.1, "lower", "bull"), "gravestone_doji": (0.1, "upper", "bear")}
    if name in single:
        values = one_candle(o, h, l, c, r(0.3), m, t, *single[name])
    elif name in dojis:
        default, shape, side = dojis[name]
        values = one_candle(o, h, l, c, r(default), m, t, shape, side)
    elif name in ("bullish_harami", "bearish_harami"):
        values = harami(o, h, l, c, r(0.5), name == "bullish_harami")
    elif name in ("piercing_line", "dark_cloud_cover"):
        values = piercing(o, h, l, c, name == "piercing_line")
    elif name in ("tweezer_bottom", "tweezer_top"):
        values = tweezer(o, h, l, c, 0.001 if shadowTolerance is None else shadowTolerance, name == "tweezer_bottom")
    elif name in ("three_white_soldiers", "three_black_crows"):
        values = soldiers(o, h, l, c, mb(0.5), name == "three_white_soldiers")
    elif name in ("three_inside_up", "three_inside_down"):
        values = inside(o, h, l, c, mb(0.3), name == "three_inside_up")
    elif name in ("three_outside_up", "three_outside_down"):
        values = outside(o, h, l, c, mb(0.5), name == "three_outside_up")
    else:
        values = abandoned_baby(o, h, l, c, r(0.1), mb(0.3))
    return [to_signal(v) for v in values]


PATTERNS = ["hammer", "inverted_hammer", "hanging_man", "shooting_star", "spinning_top", "long_legged_doji",
            "dragonfly_doji", "gravestone_doji", "bullish_harami", "bearish_harami", "piercing_line",
            "dark_cloud_cover", "tweezer_bottom", "tweezer_top", "three_white_soldiers", "three_black_crows",
            "three_inside_up", "three_inside_down", "three_outside_up", "three_outside_down", "abandoned_baby"]
BULLISH_ONLY = {"hammer", "inverted_hammer", "dragonfly_doji", "bullish_harami", "piercing_line", "tweezer_bottom",
                "three_white_soldiers", "three_inside_up", "three_outside_up"}
BEARISH_ONLY = {"hanging_man", "shooting_star", "gravestone_doji", "bearish_harami", "dark_cloud_cover",
                "tweezer_top", "three_black_crows", "three_inside_down", "three_outside_down"}


def candles(n, seed):
    """Candles on half-point steps with gaps, flat bodies and equal extremes."""
    rng = np.random.default_rng(seed)
    o = np.round(100 + np.cumsum(rng.normal(0, 1.5, n)) * 2) / 2
    c = np.round((o + rng.normal(0, 1.5, n)) * 2) / 2
    h = np.maximum(o, c) + np.round(rng.exponential(1.0, n) * 2) / 2
    l = np.minimum(o, c) - np.round(rng.exponential(1.0, n) * 2) / 2
    return {"opens": o, "highs": h, "lows": l, "closes": c}


@pytest.mark.parametrize("pattern", PATTERNS)
@pytest.mark.parametrize("numbers", [{}, {"bodyRatio": 0.4, "shadowMultiplier": 1.5, "trendBars": 3,
                                          "minBodyRatio": 0.2, "shadowTolerance": 0.01}])
def test_candlestick_patterns_against_their_definitions(pattern, numbers):
    seen = set()
    for seed in range(3):
        data = candles(3000, seed)
        got = run("candlestick_reversal", data, {"pattern": pattern, **numbers})
        assert got == candle_ref(pattern, data, **numbers)
        seen.update(got)
    allowed = {0, 1} if pattern in BULLISH_ONLY else {-1, 0} if pattern in BEARISH_ONLY else {-1, 0, 1}
    assert seen <= allowed and len(seen) > 1
    if numbers:
        assert seen == allowed


def test_candlestick_defaults_and_unused_numbers():
    data = candles(2000, 4)
    assert run("candlestick_reversal", data) == candle_ref("hammer", data)
    assert run("candlestick_reversal", data, {"pattern": None}) == candle_ref("hammer", data)
    # numbers a pattern does not use change nothing
    for pattern, unused in [("spinning_top", {"shadowMultiplier": 9.0}), ("bullish_harami", {"shadowMultiplier": 9.0}),
                            ("piercing_line", {"bodyRatio": 0.0, "minBodyRatio": 0.9}),
                            ("hammer", {"minBodyRatio": 0.9, "shadowTolerance": 1.0})]:
        assert run("candlestick_reversal", data, {"pattern": pattern, **unused}) == \
            run("candlestick_reversal", data, {"pattern": pattern})
    # trendBars 0 compares a close with itself: no trend-dependent pattern is ever marked
    for pattern in ["hammer", "spinning_top", "dragonfly_doji", "gravestone_doji"]:
        assert set(run("candlestick_reversal", data, {"pattern": pattern, "trendBars": 0})) == {0}
    short = {k: v[:4] for k, v in data.items()}
    assert run("candlestick_reversal", short, {"pattern": "hammer", "trendBars": 10}) == [0] * 4


VALID = ", ".join(PATTERNS)


@pytest.mark.parametrize("name", ["Hammer", " hammer", "", "doji", "hammer "])
def test_candlestick_unknown_pattern(name):
    text = f"Config error: Unknown candlestick pattern '{name}'. Valid patterns: {VALID}"
    assert len(VALID) == 341
    assert error("candlestick_reversal", {"closes": [1.0]}, {"pattern": name}) == text
    # the name is checked before the lengths
    assert error("candlestick_reversal", {"closes": [1.0, 2.0], "highs": [1.0]}, [name, None, None, None, None,
                                                                                   None]) == text


@pytest.mark.parametrize("pattern", PATTERNS)
def test_candlestick_edges(pattern):
    cfg = {"pattern": pattern}
    assert run("candlestick_reversal", {"closes": []}, cfg) == []
    assert run("candlestick_reversal", {"closes": [1.0]}, cfg) == [0]
    assert error("candlestick_reversal", {"closes": [1.0, 2.0, 3.0], "opens": [1.0, 2.0, 3.0], "highs": [1.0, 2.0]},
                 cfg) == mismatch(1, 2, 3)
    assert error("candlestick_reversal", {"closes": [1.0, 2.0], "lows": [1.0]}, cfg) == mismatch(2, 1, 2)
    closes = list(candles(200, 1)["closes"])
    only = run("candlestick_reversal", {"closes": closes}, cfg)
    assert len(only) == 200
    if PATTERNS.index(pattern) < 8:  # every range is 0 when only closes are given
        assert set(only) == {0}


def test_candlestick_array_configuration():
    data = candles(1500, 2)
    assert run("candlestick_reversal", data, ["shooting_star", 0.4, 1.5, 3, None, None]) == \
        run("candlestick_reversal", data, {"pattern": "shooting_star", "bodyRatio": 0.4, "shadowMultiplier": 1.5,
                                           "trendBars": 3})
    prefix = "Config error: Invalid config for CandlestickConfig: "
    assert error("candlestick_reversal", {"closes": []}, ["hammer"] + [None] * 4) == (
        prefix + "invalid length 5, expected struct CandlestickConfig with 6 elements")
    assert error("candlestick_reversal", {"closes": []}, ["hammer"] + [None] * 6) == (
        prefix + "invalid length 7, expected fewer elements in array")
