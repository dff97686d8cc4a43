"""Pattern strategies that detect their own formation: broadening, channels and rectangle
breakouts (lines fitted through swing highs and swing lows), bump-and-run reversals and island
reversals, run through run_strategy and get_strategy_defaults.

Signals are compared with loops written here from each strategy's rules; they share no code
with the module. The least-squares sums are taken in bar order, as the rules fix them, so the
results agree bit for bit.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference

NAN = float("nan")
INF = float("inf")

IDS = ["broadening_breakout", "channels_breakout", "rectangle_breakout", "bump_and_run_reversal", "island_reversal"]

RECORDS = {
    "broadening_breakout": ("BroadeningConfig", ["minPoints", "tolerance", "lookback"]),
    "channels_breakout": ("ChannelsConfig", ["minPoints", "minSlope", "parallelismTolerance", "lookback"]),
    "rectangle_breakout": ("RectangleConfig",
                           ["minPoints", "slopeTolerance", "minSpread", "lookback", "trendBars", "minTrend"]),
    "bump_and_run_reversal": ("BumpAndRunConfig", ["leadInBars", "minSlope", "bumpThreshold", "lookback"]),
    "island_reversal": ("IslandReversalConfig", ["minIslandBars", "maxIslandBars"]),
}

DEFAULTS = {
    "broadening_breakout": {"minPoints": 3, "tolerance": 0.0005, "lookback": 120},
    "channels_breakout": {"minPoints": 3, "minSlope": 0.0005, "parallelismTolerance": 0.5, "lookback": 120},
    "rectangle_breakout": {"minPoints": 3, "slopeTolerance": 0.0002, "minSpread": 0.01, "lookback": 120,
                           "trendBars": 30, "minTrend": 0.03},
    "bump_and_run_reversal": {"leadInBars": 20, "minSlope": 0.001, "bumpThreshold": 0.03, "lookback": 80},
    "island_reversal": {"minIslandBars": 2, "maxIslandBars": 15},
}

# The bar count below which every strategy returns zeros with its defaults.
MINIMUM = {"broadening_breakout": 125, "channels_breakout": 125, "rectangle_breakout": 155,
           "bump_and_run_reversal": 85, "island_reversal": 3}


# ---------------------------------------------------------------- data and helpers

def bars(n, seed, step=1.0, decimals=1):
    """Random highs, lows and closes around a random walk; rounding makes ties common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, step, n)), decimals)
    highs = np.round(closes + rng.uniform(0, 1.5, n), decimals)
    lows = np.round(closes - rng.uniform(0, 1.5, n), decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * (highs - lows), decimals)
    return {"opens": opens.tolist(), "highs": highs.tolist(), "lows": lows.tolist(), "closes": closes.tolist()}


def run(id_, input_, config=None):
    signals = hexlorin.run_strategy(id_, input_, config)
    assert signals.dtype == np.int8 and signals.ndim == 1
    return signals.tolist()


def error(id_, input_, config=None):
    with pytest.raises(ValueError) as info:
        hexlorin.run_strategy(id_, input_, config)
    return str(info.value)


def resolved(id_, config):
    values = dict(DEFAULTS[id_])
    values.update({k: v for k, v in (config or {}).items() if v is not None})
    return values


def series(input_):
    c = list(input_["closes"])
    return input_.get("highs", c), input_.get("lows", c), c


# ---------------------------------------------------------------- reference detection

def peaks(v):
    """Bars 1..n-2 whose value no neighbour reaches (a comparison with NaN never disqualifies)."""
    return [j for j in range(1, len(v) - 1) if not v[j - 1] >= v[j] and not v[j + 1] >= v[j]]


def troughs(v):
    return [j for j in range(1, len(v) - 1) if not v[j - 1] <= v[j] and not v[j + 1] <= v[j]]


least_squares = reference.least_squares


def fit(indices, v):
    slope, intercept = least_squares([float(i) for i in indices], [v[i] for i in indices])
    s = 0.0
    for i in indices:
        s = s + v[i]
    mean = s / len(indices) if indices else NAN
    return slope, intercept, mean


def usable(line, count):
    slope, intercept, mean = line
    return math.isfinite(slope) and math.isfinite(intercept) and (count == 0 or math.isfinite(mean))


def div(a, b):
    """IEEE division: a zero divisor gives an infinity or NaN instead of an exception."""
    if b == 0.0:
        if a == 0.0 or math.isnan(a):
            return NAN
        return math.copysign(INF, a) * math.copysign(1.0, b)
    return a / b


def line_breakouts(input_, config, kind):
    """The per-bar window scan of the three line-fit strategies, written out from their rules."""
    cfg = resolved(kind, config)
    h, lo, c = series(input_)
    n = len(c)
    out = [0] * n
    lookback, m = cfg["lookback"], cfg["minPoints"]
    first = lookback + (cfg["trendBars"] if kind == "rectangle_breakout" else 0)
    if n < first + 5:
        return out
    ps, ts = peaks(h), troughs(lo)
    if len(ps) < m or len(ts) < m:
        return out
    for i in range(max(first, 1), n):
        wp = [p for p in ps if i - lookback < p < i]
        wt = [t for t in ts if i - lookback < t < i]
        if len(wp) < m or len(wt) < m:
            continue
        up, low = fit(wp, h), fit(wt, lo)
        if not usable(up, len(wp)) or not usable(low, len(wt)):
            continue  # missing data never makes a pattern
        qu, ql = div(up[0], up[2]), div(low[0], low[2])
        u, l = up[0] * float(i) + up[1], low[0] * float(i) + low[1]
        prev, cur = c[i - 1], c[i]
        breaks_up = prev <= u and cur > u
        breaks_down = prev >= l and cur < l
        if kind == "broadening_breakout":
            t = cfg["tolerance"]
            if not (qu > t and ql < -t):
                continue
            out[i] = 1 if breaks_up else -1 if breaks_down else 0
        elif kind == "channels_breakout":
            s, k = cfg["minSlope"], cfg["parallelismTolerance"]
            rising, falling = qu > s and ql > s, qu < -s and ql < -s
            if not rising and not falling:
                continue
            if abs(qu - ql) > k * max(abs(qu), abs(ql)):
                continue
            out[i] = 1 if rising and breaks_up else -1 if falling and breaks_down else 0
        else:
            e = cfg["slopeTolerance"]
            if abs(qu) > e or abs(ql) > e:
                continue
            if cfg["minSpread"] > div(u - l, l):
                continue
            s0 = i - lookback
            trend = div(c[s0] - c[s0 - cfg["trendBars"]], c[s0 - cfg["trendBars"]])
            if trend > cfg["minTrend"] and breaks_up:
                out[i] = 1
            elif trend < -cfg["minTrend"] and breaks_down:
                out[i] = -1
    return out


def bump_and_run(input_, config=None):
    cfg = resolved("bump_and_run_reversal", config)
    c = list(input_["closes"])
    n, k, l = len(c), cfg["lookback"], cfg["leadInBars"]
    out = [0] * n
    if n < k + 5 or l + 5 >= k:
        return out
    for i in range(k, n):
        s = i - k
        xs = [float(j) for j in range(s, s + l)]
        a, b = least_squares(xs, [c[j] for j in range(s, s + l)])
        total = 0.0
        for j in range(s, s + l):
            total = total + c[j]
        mu = total / l if l else NAN
        steep = div(a, mu)
        if cfg["minSlope"] > abs(steep):
            continue
        bump = 0.0
        for j in range(s + l, i):
            d = abs(c[j] - (a * float(j) + b))
            if d > bump:
                bump = d
        if cfg["bumpThreshold"] > div(bump, mu):
            continue
        before, now = a * float(i - 1) + b, a * float(i) + b
        if steep > 0 and c[i - 1] > before and c[i] < now:
            out[i] = -1
        elif steep < 0 and c[i - 1] < before and c[i] > now:
            out[i] = 1
    return out


def island(input_, config=None):
    cfg = resolved("island_reversal", config)
    h, lo, c = series(input_)
    n = len(c)
    out = [0] * n
    if n < 3:
        return out
    up = down = None
    for j in range(1, n):
        if lo[j - 1] > h[j]:
            if up is not None and cfg["minIslandBars"] <= j - up[0] - 1 <= cfg["maxIslandBars"] and up[1] > h[j]:
                out[j] = -1
            down = (j, h[j - 1])
        if lo[j] > h[j - 1]:
            if down is not None and cfg["minIslandBars"] <= j - down[0] - 1 <= cfg["maxIslandBars"] \
                    and lo[j] > down[1]:
                out[j] = 1
            up = (j, lo[j - 1])
    return out


def expected(id_, input_, config=None):
    if id_ == "bump_and_run_reversal":
        return bump_and_run(input_, config)
    if id_ == "island_reversal":
        return island(input_, config)
    return line_breakouts(input_, config, id_)


# ---------------------------------------------------------------- signals against the rules

SCANS = [
    ("broadening_breakout", [None, {"lookback": 30, "tolerance": 0.0, "minPoints": 2},
                             {"lookback": 20, "tolerance": -0.001, "minPoints": 3}]),
    ("channels_breakout", [None, {"lookback": 30, "minSlope": 0.0, "minPoints": 2},
                           {"lookback": 40, "minSlope": -0.0005, "parallelismTolerance": 1.0},
                           {"lookback": 25, "parallelismTolerance": 0.0, "minSlope": 0.0}]),
    ("rectangle_breakout", [None, {"lookback": 20, "trendBars": 10, "slopeTolerance": 0.002, "minSpread": 0.0,
                                   "minTrend": 0.0},
                            {"lookback": 15, "trendBars": 5, "slopeTolerance": 0.01, "minPoints": 2,
                             "minTrend": -0.01}]),
    ("bump_and_run_reversal", [None, {"leadInBars": 10, "lookback": 30, "bumpThreshold": 0.01},
                               {"leadInBars": 5, "lookback": 20, "minSlope": 0.0, "bumpThreshold": 0.0}]),
    ("island_reversal", [None, {"minIslandBars": 0, "maxIslandBars": 3}, {"minIslandBars": 1, "maxIslandBars": 1}]),
]


@pytest.mark.parametrize("id_, configs", SCANS)
def test_signals_follow_the_rules(id_, configs):
    marks = 0
    for seed in range(4):
        for step in (0.4, 2.0):
            d = bars(400, 100 + seed, step=step)
            for config in configs:
                got = run(id_, d, config)
                assert got == expected(id_, d, config), (seed, step, config)
                marks += sum(1 for s in got if s)
            # only closes: highs and lows are the closes
            c = {"closes": d["closes"]}
            assert run(id_, c, configs[-1]) == expected(id_, c, configs[-1])
    assert marks > 10  # the comparison saw both kinds of bars


@pytest.mark.parametrize("id_", IDS)
def test_both_directions_occur(id_):
    config = dict(SCANS[IDS.index(id_)][1][1])
    seen = set()
    for seed in range(8):
        seen.update(run(id_, bars(400, 200 + seed, step=1.5), config))
    assert seen == {-1, 0, 1}


@pytest.mark.parametrize("id_", IDS)
def test_configuration_forms_agree(id_):
    d = bars(300, 7)
    keys = RECORDS[id_][1]
    plain = run(id_, d)
    assert run(id_, d, {}) == plain
    assert run(id_, d, [DEFAULTS[id_][k] for k in keys]) == plain
    assert run(id_, d, {k: None for k in keys}) == plain
    assert run(id_, d, [None] * len(keys)) == plain


# ---------------------------------------------------------------- lengths

@pytest.mark.parametrize("id_", IDS)
def test_short_input_gives_zeros(id_):
    assert run(id_, {"closes": []}) == []
    short = MINIMUM[id_] - 1
    d = bars(short, 3)
    assert run(id_, d) == [0] * short
    assert run(id_, {"closes": d["closes"]}) == [0] * short


@pytest.mark.parametrize("id_", ["broadening_breakout", "channels_breakout", "rectangle_breakout"])
def test_the_scan_starts_at_the_minimum_length(id_):
    """One bar more than the shortest all-zero input starts the scan: data that breaks out on its
    last bar is marked there."""
    config = {"minPoints": 1}
    if id_ == "rectangle_breakout":
        config = {"minPoints": 1, "slopeTolerance": 1.0, "minSpread": -1.0, "minTrend": -1.0}
    n = MINIMUM[id_]
    d = breakout_bars(n, id_)
    got = run(id_, d, config)
    assert got == expected(id_, d, config)
    assert got[-1] != 0 and got[:-1] == [0] * (n - 1)
    short = {k: v[:-1] for k, v in d.items()}
    assert run(id_, short, config) == [0] * (n - 1)


def breakout_bars(n, id_):
    """Zig-zag bars whose swing lines suit the strategy, and a last close far beyond them."""
    if id_ == "broadening_breakout":
        # the swings widen: highs rise and lows fall as the bars go on
        h = [100 + (i * 0.2) * (1 if i % 2 else 0.5) for i in range(n)]
        lo = [90 - (i * 0.2) * (1 if i % 2 == 0 else 0.5) for i in range(n)]
    elif id_ == "channels_breakout":
        h = [100 + 0.2 * i + (1 if i % 2 else 0) for i in range(n)]
        lo = [95 + 0.2 * i - (1 if i % 2 == 0 else 0) for i in range(n)]
    else:
        h = [100 + (1 if i % 2 else 0) for i in range(n)]
        lo = [95 - (1 if i % 2 == 0 else 0) for i in range(n)]
    c = [(a + b) / 2 for a, b in zip(h, lo)]
    c[-1] = 1000.0
    return {"highs": h, "lows": lo, "closes": c}


@pytest.mark.parametrize("id_", IDS)
def test_unequal_lengths_fail_even_when_short(id_):
    prefix = "Arrays must have equal length: Array at index "
    # a short highs beside longer closes is refused, not answered with zeros
    assert error(id_, {"highs": [1.0] * 10, "closes": [1.0] * 300}) == prefix + "1 has length 10, expected 300"
    assert error(id_, {"highs": [], "closes": [1.0] * 300}) == prefix + "1 has length 0, expected 300"
    assert error(id_, {"highs": [1.0] * 130, "closes": [1.0] * 125}) == prefix + "1 has length 130, expected 125"
    n = 300
    assert error(id_, {"highs": [1.0] * n, "lows": [1.0] * (n - 1), "closes": [1.0] * n}) == \
        prefix + "2 has length 299, expected 300"
    assert error(id_, {"opens": [1.0] * (n - 1), "highs": [1.0] * n, "lows": [1.0] * n, "closes": [1.0] * n}) == \
        prefix + "1 has length 300, expected 299"
    assert error(id_, {"opens": [1.0] * 2, "highs": [1.0] * 2, "lows": [1.0] * 2, "closes": [1.0] * 3}) == \
        prefix + "3 has length 3, expected 2"
    # volumes and timestamps are not read
    assert run(id_, {"closes": [1.0] * 5, "volumes": [1.0]}) == [0] * 5


# ---------------------------------------------------------------- missing data

def rectangle_breakdown(n=200):
    """A decline, then a flat range whose last close falls through its lower line."""
    lookback, trend_bars = 40, 20
    start = n - lookback - 10
    c = [100.0 + 0.5 * (start - i) for i in range(n)]
    h, lo = list(c), list(c)
    for i in range(start, n):
        c[i] = 100.0
        h[i] = 104.0 + (0.5 if i % 3 == 1 else 0.0)
        lo[i] = 96.0 - (0.5 if i % 3 == 2 else 0.0)
    c[-1] = 90.0
    for i in range(start):
        h[i], lo[i] = c[i] + 0.5, c[i] - 0.5
    return {"highs": h, "lows": lo, "closes": c}, {"lookback": lookback, "trendBars": trend_bars}


def test_rectangle_fixture_marks_the_breakdown():
    d, config = rectangle_breakdown()
    got = run("rectangle_breakout", d, config)
    assert got[-1] == -1 and got == expected("rectangle_breakout", d, config)


def test_a_line_whose_sums_overflow_forms_nothing():
    """Swing highs whose least-squares sums overflow leave the upper line undefined: the window is
    no rectangle, although the close still falls through the well-defined lower line."""
    d, config = rectangle_breakdown()
    n = len(d["closes"])
    highs = list(d["highs"])
    window_peaks = [p for p in peaks(highs) if n - 1 - config["lookback"] < p < n - 1]
    for p in window_peaks:
        highs[p] = 1e308
    assert peaks(highs) == peaks(d["highs"])
    broken = dict(d, highs=highs)
    assert run("rectangle_breakout", broken, config)[-1] == 0
    assert run("rectangle_breakout", broken, config) == expected("rectangle_breakout", broken, config)


# ---------------------------------------------------------------- line-fit formations

def test_min_points_below_two():
    d = bars(400, 5)
    for id_ in ("broadening_breakout", "channels_breakout"):
        for m in (0, 1):
            # windows of one bar hold at most one pivot: flat lines at 0
            assert run(id_, d, {"minPoints": m, "lookback": 2}) == [0] * 400
    # lines through fewer than two pivots lie flat at 0: positive closes never cross them
    for m in (0, 1):
        config = {"minPoints": m, "lookback": 2, "minSpread": -1e300, "minTrend": -1e300}
        assert run("rectangle_breakout", d, config) == [0] * 400
        negative = {"closes": [-x for x in d["closes"]]}
        assert run("rectangle_breakout", negative, config) == expected("rectangle_breakout", negative, config)


def test_lookback_below_two_has_empty_windows():
    d = bars(300, 6)
    for id_ in ("broadening_breakout", "channels_breakout", "rectangle_breakout"):
        for lookback in (0, 1):
            assert run(id_, d, {"lookback": lookback, "minPoints": 1}) == [0] * 300


def test_broadening_needs_both_lines_to_spread():
    n = 125
    h = [100 + 0.3 * i + (1 if i % 2 else 0) for i in range(n)]  # rising upper line
    lo = [90 - (1 if i % 2 == 0 else 0) for i in range(n)]  # flat lower line
    c = [95.0] * n
    c[-1], c[-2] = 500.0, 95.0
    d = {"highs": h, "lows": lo, "closes": c}
    assert run("broadening_breakout", d) == [0] * n
    c[-1] = -500.0
    assert run("broadening_breakout", d) == [0] * n


def test_rectangle_needs_the_prior_trend():
    d, config = rectangle_breakdown()
    # after a decline a close above the upper line gives nothing
    closes = list(d["closes"])
    closes[-1] = 120.0
    assert run("rectangle_breakout", dict(d, closes=closes), config)[-1] == 0
    # a trend threshold above the decline gives nothing either
    assert run("rectangle_breakout", d, dict(config, minTrend=0.9))[-1] == 0


# ---------------------------------------------------------------- bump and run

def bump_fixture(rising=True, lead=20, lookback=80):
    """For the last bar i: a lead-in rising (falling) by 1% of its mean per bar, a bump zone 2%
    beyond the extended line that peaks at 5%, then a close at bar i that crosses back through
    the line."""
    n = lookback + 5
    s = n - 1 - lookback  # the span of the last bar
    mean = 100.0
    sign = 1 if rising else -1
    centre = s + (lead - 1) / 2
    line = [mean + sign * 0.01 * mean * (j - centre) for j in range(n)]
    c = list(line)
    for j in range(s + lead, n - 1):
        c[j] = line[j] + sign * 0.02 * mean
    c[s + lead + 10] = line[s + lead + 10] + sign * 0.05 * mean
    c[-1] = line[-1] - sign * 0.02 * mean
    return {"closes": c}


@pytest.mark.parametrize("rising, mark", [(True, -1), (False, 1)])
def test_bump_and_run_worked_example(rising, mark):
    d = bump_fixture(rising)
    got = run("bump_and_run_reversal", d)
    assert got[-1] == mark and got == bump_and_run(d)
    # without the bump: nothing
    assert run("bump_and_run_reversal", d, {"bumpThreshold": 0.06})[-1] == 0


def test_bump_and_run_spans():
    d = bump_fixture(True)
    # a bump zone of five bars or fewer is refused for any input length
    assert run("bump_and_run_reversal", d, {"leadInBars": 75}) == [0] * 85
    assert run("bump_and_run_reversal", d, {"leadInBars": 74}) == bump_and_run(d, {"leadInBars": 74})
    # flat lead-in: no slope, however large the bump
    flat = {"closes": [100.0] * 60 + [150.0] * 24 + [90.0]}
    assert run("bump_and_run_reversal", flat) == [0] * 85
    # a lead-in of 0 or 1 bars has no slope
    for lead in (0, 1):
        assert run("bump_and_run_reversal", d, {"leadInBars": lead, "minSlope": -1.0}) == [0] * 85
    assert run("bump_and_run_reversal", d, [20, 0.001, 0.03, 80]) == run("bump_and_run_reversal", d)


# ---------------------------------------------------------------- island reversal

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


# ---------------------------------------------------------------- configuration and defaults

def expected_keys(keys):
    quoted = [f"`{k}`" for k in keys]
    if len(quoted) == 2:
        return " or ".join(quoted)
    return "one of " + ", ".join(quoted)


@pytest.mark.parametrize("id_", IDS)
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    prefix = f"Config error: Invalid config for {record}: "
    k = len(keys)
    d = bars(50, 9)
    cases = [
        ({"period": 1}, f"unknown field `period`, expected {expected_keys(keys)}"),
        ({keys[0][0].upper() + keys[0][1:]: 1}, f"unknown field `{keys[0][0].upper() + keys[0][1:]}`, "
                                                f"expected {expected_keys(keys)}"),
        ([None] * (k - 1), f"invalid length {k - 1}, expected struct {record} with {k} elements"),
        ([None] * (k + 1), f"invalid length {k + 1}, expected fewer elements in array"),
        ({keys[0]: 2.0}, "invalid type: floating point `2.0`, expected u32"),
        ({keys[0]: -1}, "invalid value: integer `-1`, expected u32"),
        ({keys[0]: 4294967296}, "invalid value: integer `4294967296`, expected u32"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        ("x", f'invalid type: string "x", expected struct {record}'),
    ]
    for config, message in cases:
        assert error(id_, d, config) == prefix + message
    # the configuration is read before the series
    assert error(id_, {"closes": []}, {"zzz": 1}).startswith(prefix)
    assert error(id_, {"highs": [1.0], "closes": [1.0] * 300}, {"zzz": 1}).startswith(prefix)


def test_snake_case_keys_and_positional_forms():
    d = bars(300, 12, step=1.5)
    assert run("broadening_breakout", d, {"min_points": 4, "tolerance": 0.001, "lookback": 100}) == \
        run("broadening_breakout", d, [4, 0.001, 100]) == \
        expected("broadening_breakout", d, {"minPoints": 4, "tolerance": 0.001, "lookback": 100})
    assert run("island_reversal", d, [3, 10]) == island(d, {"minIslandBars": 3, "maxIslandBars": 10})
    assert error("channels_breakout", d, {"MinSlope": 0.1}).startswith(
        "Config error: Invalid config for ChannelsConfig: unknown field `MinSlope`")
    # float fields take integers
    assert run("channels_breakout", d, {"minSlope": 0}) == expected("channels_breakout", d, {"minSlope": 0.0})


BOUNDS = {
    "broadening_breakout": [("minPoints", 2, 6, 1), ("tolerance", 0.0, 0.01, 0.0001), ("lookback", 60, 240, 20)],
    "channels_breakout": [("minPoints", 2, 6, 1), ("minSlope", 0.0, 0.005, 0.0001),
                          ("parallelismTolerance", 0.0, 1.0, 0.1), ("lookback", 60, 240, 20)],
    "rectangle_breakout": [("minPoints", 2, 6, 1), ("slopeTolerance", 0.0, 0.005, 0.0001),
                           ("minSpread", 0.0, 0.05, 0.005), ("lookback", 60, 240, 20), ("trendBars", 10, 50, 5),
                           ("minTrend", 0.01, 0.1, 0.01)],
    "bump_and_run_reversal": [("leadInBars", 10, 40, 5), ("minSlope", 0.0, 0.01, 0.0005),
                              ("bumpThreshold", 0.01, 0.1, 0.01), ("lookback", 40, 160, 20)],
    "island_reversal": [("minIslandBars", 1, 5, 1), ("maxIslandBars", 5, 30, 5)],
}


@pytest.mark.parametrize("id_", IDS)
def test_defaults_records(id_):
    record = hexlorin.get_strategy_defaults()[id_]
    assert list(record) == ["optimization_bounds", "params"]
    params = record["params"]
    assert params == DEFAULTS[id_] and list(params) == sorted(params)
    for key, value in params.items():
        assert type(value) is type(DEFAULTS[id_][key])
    bounds = [(b["param_name"], b["min"], b["max"], b["step"]) for b in record["optimization_bounds"]]
    assert bounds == BOUNDS[id_]
    for got, want in zip(bounds, BOUNDS[id_]):
        assert [type(x) for x in got] == [type(x) for x in want]


NAMES = {
    "broadening_breakout": ("Broadening Formation Breakout Strategy",
                            "Detects broadening (expanding range) formations and generates breakout signals"),
    "channels_breakout": ("Channels Breakout Strategy",
                          "Detects parallel price channels and generates breakout/breakdown signals"),
    "rectangle_breakout": ("Rectangle Breakout Strategy",
                           "Detects rectangle continuation patterns and generates breakout/breakdown signals"),
    "bump_and_run_reversal": ("Bump and Run Reversal Strategy", "Detects bump and run reversals and generates "
                              "signals when price returns through the trend line"),
    "island_reversal": ("Island Reversal Strategy",
                        "Detects island reversals and generates signals on the covering gap"),
}


@pytest.mark.parametrize("id_", IDS)
def test_registry_rows(id_):
    row = hexlorin.get_strategy_by_id(id_)
    name, description = NAMES[id_]
    assert row["id"] == id_ and row["name"] == name and row["description"] == description
    assert row["category"] == "patterns" and list(row["default_timeframes"]) == ["15m", "1h", "4h"]
