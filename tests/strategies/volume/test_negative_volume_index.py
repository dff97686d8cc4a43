"""The negative volume index strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import numpy as np
import pytest

import hexlorin
from volume_strategies import above_level, bars, below_level, error_text, run, signals


def nvi_signals(d, start=1000.0):
    nvi = list(hexlorin.negative_volume_index(d["closes"], d["volumes"], start))
    return signals(len(nvi), 1, lambda i: above_level(nvi, start, i), lambda i: below_level(nvi, start, i))


@pytest.mark.parametrize("seed, config, start", [(1, None, 1000.0), (2, {"start": 100.0}, 100.0),
                                                 (3, [30, 1000.0], 1000.0)])
def test_negative_volume_index_follows_its_rule(seed, config, start):
    # Prices wander around their start so the index crosses its start level often.
    d = bars(400, seed)
    d["closes"] = 100 + np.round(np.sin(np.arange(400) / 7) * 4, 1)
    out = run("negative_volume_index", d, config).tolist()
    assert out == nvi_signals(d, start)
    assert {1, -1} <= set(out)


def test_negative_volume_index_cases():
    d = bars(100, 4)
    assert run("negative_volume_index", {"closes": [5.0]}).tolist() == [0]
    assert error_text("negative_volume_index", {"closes": []}) == \
        "Insufficient data: Insufficient data for Negative Volume Index strategy"
    # The period has no effect, but a given one is range-checked (after the volume length).
    assert run("negative_volume_index", d, {"period": 30}).tolist() == run("negative_volume_index", d).tolist()
    assert error_text("negative_volume_index", d, {"period": 3}) == "Validation error: Period must be between 5 and 50"
    assert error_text("negative_volume_index", d | {"volumes": d["volumes"][:5]}, {"period": 3}) == \
        "Validation error: Closes and volumes must have equal length"
    # A start of 0 keeps the index at 0: no crossing.
    assert run("negative_volume_index", d, {"start": 0}).tolist() == [0] * 100
    # Rising above the start on bar 1 buys on bar 1 (bar 0 holds the start itself).
    assert run("negative_volume_index", {"closes": [10.0, 11.0, 12.0], "volumes": [5.0, 5.0, 6.0]}).tolist() == \
        [0, 1, 0]
    # Without volumes the closes weigh: only bars whose close did not rise move the index.
    closes = [10.0, 9.0, 9.5, 9.0, 11.0]
    assert run("negative_volume_index", {"closes": closes}).tolist() == nvi_signals({"closes": closes,
                                                                                    "volumes": closes})
