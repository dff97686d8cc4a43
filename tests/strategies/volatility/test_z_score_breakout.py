"""The z-score breakout strategy, its rule written as a plain loop over the module's z-score line.

The tables across the volatility strategies (records, ranges, band and threshold rules) are in
test_volatility.py."""
import pytest

import hexlorin
from reference import sma as ref_sma
from volatility_strategies import above, bars, below, error, level, run, signal


NAN = float("nan")


def z_breakout_ref(c, mean_period, std_period, threshold):
    mean, sd = ref_sma(list(c), mean_period), hexlorin.mstd(c, {"period": std_period})
    w = max(mean_period, std_period)
    z, out = [], []
    for i in range(len(c)):
        if i < w - 1 or not sd[i] != 0.0:
            z.append(NAN)  # missing: no crossing is read against it
            out.append(0)
            continue
        z.append((c[i] - mean[i]) / sd[i])
        out.append(signal(above(z, level(z, threshold), i), below(z, level(z, -threshold), i)))
    return out


@pytest.mark.parametrize("seed, config", [(1, None), (2, {"meanPeriod": 5, "stdPeriod": 8, "threshold": 1.2}),
                                          (3, {"meanPeriod": 10, "stdPeriod": 3, "threshold": 0.8})])
def test_z_score_breakout_follows_its_rule(seed, config):
    data = bars(400, seed, step=2.0)
    cfg = {"meanPeriod": 20, "stdPeriod": 20, "threshold": 2.0, **(config or {})}
    expected = z_breakout_ref(data["closes"], cfg["meanPeriod"], cfg["stdPeriod"], cfg["threshold"])
    assert run("z_score_breakout", data, config).tolist() == expected
    assert 1 in expected and -1 in expected


def test_z_score_breakout_reads_no_crossing_against_a_filler():
    cfg = {"meanPeriod": 3, "stdPeriod": 3, "threshold": 1.0}
    # Bar 2 is the first z-score (1.22...): above the threshold, but its predecessor is a filler.
    assert run("z_score_breakout", {"closes": [1.0, 1.0, 2.0, 2.0]}, cfg).tolist() == [0, 0, 0, 0]
    # After a flat window the first z-score has no predecessor to cross from either.
    out = run("z_score_breakout", {"closes": [5.0, 5.0, 5.0, 5.0, 9.0, 1.0, 1.5]}, cfg).tolist()
    assert out[:5] == [0] * 5
    # Bar 4 z = 1.41, bar 5 z = -1.04: a real crossing below -1.
    assert out[5] == -1
    assert run("z_score_breakout", {"closes": [3.0] * 40}).tolist() == [0] * 40


def test_z_score_breakout_lengths_and_values():
    assert error("z_score_breakout", {"closes": list(range(19))}) == \
        "Insufficient data: Insufficient data for Z-Score Breakout strategy"
    assert error("z_score_breakout", {"closes": []}) == "Insufficient data: Insufficient data for Z-Score Breakout strategy"
    assert error("z_score_breakout", {"closes": list(range(29))}, {"meanPeriod": 10, "stdPeriod": 30}) == \
        "Insufficient data: Insufficient data for Z-Score Breakout strategy"
    assert len(run("z_score_breakout", {"closes": list(range(20))})) == 20
    # The range checks run even without a configuration, and come before the length test.
    assert error("z_score_breakout", {"closes": []}, {"threshold": 0}) == "Validation error: Threshold must be positive"
