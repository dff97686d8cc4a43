"""Fixtures that the trend indicators' test files share: a random walk of prices, and random
highs, lows and volumes."""
import numpy as np
import pytest


@pytest.fixture(scope="module")
def prices():
    rng = np.random.default_rng(5)
    return 100 + np.cumsum(rng.normal(0, 1, 120))


@pytest.fixture(scope="module")
def bars():
    rng = np.random.default_rng(7)
    mid = 50 + np.cumsum(rng.normal(0, 1, 150))
    spread = rng.uniform(0.1, 3.0, 150)
    return mid + spread / 2, mid - spread / 2, rng.uniform(0, 1000, 150)
