"""Many symbols on several cores.

Every hexlorin call holds the interpreter lock, so threads do not run two calls at once: the way
to use several cores (or machines) is several processes. The functions pickle by name, so a
process pool maps them over symbols unchanged, and the arrays travel by value.
"""
import concurrent.futures
import functools

import numpy as np

import hexlorin


def closes_of(seed, n=2_000):
    """One symbol's closes: a random walk of its own."""
    return 100.0 + np.cumsum(np.random.default_rng(seed).normal(0.0, 1.0, n))


def main(symbols=64, workers=2):
    series = [closes_of(seed) for seed in range(symbols)]
    rsi_signals = functools.partial(hexlorin.run_strategy, "rsi", config={"period": 14})
    with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
        # the module's functions themselves, and partial applications of them, map as they are
        lines = list(pool.map(hexlorin.rsi, series, chunksize=8))
        signals = list(pool.map(rsi_signals, [{"closes": c} for c in series], chunksize=8))
    # the same results as one process computing them in turn
    assert all(np.array_equal(a, hexlorin.rsi(c), equal_nan=True) for a, c in zip(lines, series))
    assert all(np.array_equal(s, rsi_signals({"closes": c})) for s, c in zip(signals, series))
    buys = sum(int((s == 1).sum()) for s in signals)
    sells = sum(int((s == -1).sum()) for s in signals)
    print(f"{symbols} symbols on {workers} processes: {buys} buys, {sells} sells; "
          f"last RSI of the first symbol {lines[0][-1]:.4f}")


if __name__ == "__main__":
    main()
