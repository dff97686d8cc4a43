"""Random bars and series that several indicator test files draw on. Each is seeded, so a test
sees the same values on every run; rounding to a grid makes ties, flat stretches and exact
touches common."""
import numpy as np

NAN = float("nan")


# ---------------------------------------------------------------- price bars

def hlc_bars(n, seed, decimals=1, nans=0):
    """Random highs, lows, closes; rounding makes ties, flat stretches and exact touches of an
    average common; `nans` NaN values are dropped into highs and lows at random places."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    highs[rng.integers(0, n, nans)] = NAN
    lows[rng.integers(0, n, nans)] = NAN
    return highs, lows, closes


def ohlc_bars(n, seed, decimals=1):
    """Random opens, highs, lows, closes (the highs, lows and closes of hlc_bars); rounding makes
    ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    opens = np.round(lows + rng.uniform(0, 1, n) * spread, decimals)
    return opens, highs, lows, closes


def gapped_hlc_bars(n, seed, decimals=1):
    """Random highs, lows, closes; rounding makes ties, gaps and flat stretches common."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(-0.5, 1, n) * spread, decimals)  # often below the last close
    lows = np.round(highs - spread, decimals)
    return highs, lows, closes


def walk(n, seed, decimals=1, start=100.0):
    """A random walk; rounding makes ties and flat stretches common."""
    rng = np.random.default_rng(seed)
    v = np.round(start + np.cumsum(rng.normal(0, 1, n)), decimals)
    v[n // 3:n // 3 + 9] = v[n // 3]  # a flat stretch longer than the short periods
    return v


# ---------------------------------------------------------------- bars with volumes

def hlcv_lists(n, seed, decimals=1):
    """Random highs, lows, closes, volumes as lists. Rounding makes ties and flat bars (high equal
    to low) common; some closes lie outside their bar and some volumes are zero."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals) * (rng.random(n) > 0.15)
    highs = np.round(closes + rng.uniform(-0.2, 1.1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    volumes = np.round(rng.uniform(0, 500, n), decimals) * (rng.random(n) > 0.1)
    return [list(map(float, a)) for a in (highs, lows, closes, volumes)]


def volume_bars(n, seed, decimals=1):
    """Random highs, lows, closes and volumes; rounding makes ties and flat stretches common,
    and about one volume in ten is zero."""
    rng = np.random.default_rng(seed)
    closes = np.round(100 + np.cumsum(rng.normal(0, 1, n)), decimals)
    spread = np.round(rng.uniform(0, 2, n), decimals)
    highs = np.round(closes + rng.uniform(0, 1, n) * spread, decimals)
    lows = np.round(highs - spread, decimals)
    volumes = np.round(rng.uniform(0, 50, n)) * 100
    volumes[rng.uniform(size=n) < 0.1] = 0.0
    return highs, lows, closes, volumes


def random_bars(n, seed):
    """Random highs, lows, closes on a cent grid and volumes of 0 to 3000 in steps of 1000."""
    rng = np.random.default_rng(seed)
    c = np.round(100 + np.cumsum(rng.normal(0, 1, n)), 2)
    h = c + np.round(rng.uniform(0, 1, n), 2)
    l = c - np.round(rng.uniform(0, 1, n), 2)
    v = rng.integers(0, 4, n) * 1000.0
    return h, l, c, v


def with_gaps(values, positions, gap=NAN):
    """The values as a float64 array with `gap` at the given positions."""
    out = np.array(values, dtype=float)
    out[list(positions)] = gap
    return out


# ---------------------------------------------------------------- statistics

def pair(n, seed):
    """Two related random walks on a cent grid, x about 1.5 times y, with a few NaN in each."""
    rng = np.random.default_rng(seed)
    y = np.round(50 + np.cumsum(rng.normal(0, 1, n)), 2)
    x = np.round(1.5 * y + rng.normal(0, 0.5, n), 2)
    x[rng.integers(0, n, 4)] = NAN
    y[rng.integers(0, n, 3)] = NAN
    return x, y


def ties_and_zeros(n, seed):
    """Integers from -4 to 4, the zeros of either sign."""
    rng = np.random.default_rng(seed)
    v = rng.integers(-4, 5, n).astype(float)
    v[v == 0] = rng.choice([0.0, -0.0], size=int((v == 0).sum()))
    return v


# ---------------------------------------------------------------- chart patterns

def candle_swings(n, seed, nan_every=0):
    """Random bars on a half-point grid (ties and flat stretches), optionally with NaNs."""
    rng = np.random.default_rng(seed)
    c = np.round(100 + np.cumsum(rng.choice([-1.0, -0.5, 0.0, 0.5, 1.0], n)), 1)
    o = np.round(c + rng.choice([-2.0, -1.0, -0.5, 0.0, 0.5, 1.0, 2.0], n), 1)
    h = np.maximum(o, c) + rng.choice([0.0, 0.25, 0.5, 1.0], n)
    low = np.minimum(o, c) - rng.choice([0.0, 0.25, 0.5, 1.0], n)
    if nan_every:
        for a in (o, h, low, c):
            a[rng.integers(0, n, n // nan_every)] = NAN
    return o, h, low, c


def regimes(n, seed, flat_share=0.5):
    """Closes that alternate strong trends and quiet stretches, so poles and boxes occur."""
    rng = np.random.default_rng(seed)
    c, level = [], 100.0
    while len(c) < n:
        quiet = rng.random() < flat_share
        drift = 0.0 if quiet else rng.choice([-1.5, 1.5])
        for _ in range(int(rng.integers(5, 16))):
            level = max(level + drift + rng.choice([-0.5, -0.25, 0.0, 0.25, 0.5]) * (0.3 if quiet else 1.0), 5.0)
            c.append(round(level, 2))
    c = np.array(c[:n])
    up, down = np.round(rng.uniform(0.1, 1.2, n), 2), np.round(rng.uniform(0.1, 1.2, n), 2)
    return c - 0.1, c + up, c - down, c


def zigzag_bars(n, seed, nan_every=0):
    """Alternating legs of 1 to 6 bars on a half-unit grid, so pivots, equal pivot values and
    every kind of structure turn up."""
    rng = np.random.default_rng(seed)
    c, x, up = [], 100.0, True
    while len(c) < n:
        for _ in range(rng.integers(1, 7)):
            x += (1 if up else -1) * rng.integers(0, 5) * 0.5
            c.append(x)
        up = not up
    c = np.array(c[:n])
    h = c + rng.integers(0, 3, n) * 0.5
    l = c - rng.integers(0, 3, n) * 0.5
    if nan_every:
        for arr in (h, l, c):
            arr[rng.integers(0, n, n // nan_every)] = NAN
    return list(h), list(l), list(c)


def amd_bars(n=26):
    """Accumulation 99.5 to 100.5 on bars 0-19, a dip to 98.9 at bar 22, a close back at 100 on
    bar 24 and a close of 101 at bar 25."""
    h, l, c = [100.5] * n, [99.5] * n, [100.0] * n
    l[22] = 98.9
    c[25] = 101.0
    return h, l, c


def cup(bottom=80.0, handle_low=97.0):
    """One cup: left rim 100 at bar 0, bottom at bar 10, right rim 100 at bar 19, handle over
    bars 20-25 (high 99.2), then closes of 99, 100.5, 101.5 ... (the first above 99.2 at bar 27)."""
    highs = [100, 99, 98, 97, 96, 95, 94, 93, 92, 91, 88, 91, 92, 93, 94, 95, 96, 97, 98, 100,
             99, 98.5, 98, 98.5, 99, 99.2, 99.5, 101, 102, 103]
    lows = [x - 1 for x in highs]
    lows[10] = bottom
    lows[22] = handle_low
    closes = [x - 0.5 for x in highs]
    return [float(x) for x in highs], [float(x) for x in lows], [float(x) for x in closes]
