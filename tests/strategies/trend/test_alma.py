"""The ALMA strategies (alma_crossover, alma_hma_divergence): degenerate periods, offsets, the
strict divergence threshold and the forms of their configuration.

The rule table, lengths, configuration records, defaults and registry rows of the moving-average
strategies are in test_moving_averages.py."""
from moving_average_strategies import alma, bars, expected_signals, hma, run


def test_alma_crossover_degenerate_periods():
    data = bars(60, 8)
    assert run("alma_crossover", data, {"fastPeriod": 13, "slowPeriod": 13}) == [0] * 60
    # a fast window longer than the closes is NaN throughout
    assert run("alma_crossover", data, {"fastPeriod": 100, "slowPeriod": 10}) == [0] * 60


def test_alma_crossover_accepts_any_offset():
    data = bars(80, 9)
    for offset in (5.0, -1.0):
        cfg = {"offset": offset}
        assert run("alma_crossover", data, cfg) == expected_signals("alma_crossover", data, cfg)


def test_alma_hma_divergence_threshold_is_strict():
    data = bars(90, 10)
    c = list(data["closes"])
    d = [a - h for a, h in zip(alma(c, 9, 0.85), hma(c, 21))]
    bar = max(range(25, 90), key=lambda t: abs(d[t]))
    threshold = abs(d[bar])
    got = run("alma_hma_divergence", data, {"divergenceThreshold": threshold})
    assert got[bar] == 0
    assert got == expected_signals("alma_hma_divergence", data, {"divergenceThreshold": threshold})
    assert run("alma_hma_divergence", data, {"divergenceThreshold": threshold * 0.999})[bar] == (1 if d[bar] > 0 else -1)


def test_snake_case_keys_reach_the_record():
    data = bars(120, 15)
    assert run("alma_hma_divergence", data, {"divergence_threshold": 0.5, "fast_period": 4}) == expected_signals(
        "alma_hma_divergence", data, {"divergenceThreshold": 0.5, "fastPeriod": 4})
    assert run("alma_crossover", data, [4, 11, 0.3]) == expected_signals(
        "alma_crossover", data, {"fastPeriod": 4, "slowPeriod": 11, "offset": 0.3})


def test_integer_offset_is_taken_as_a_float():
    data = bars(120, 16)
    assert run("alma_crossover", data, {"offset": 1}) == run("alma_crossover", data, {"offset": 1.0})
