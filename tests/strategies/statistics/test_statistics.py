"""Statistics strategies (cointegration and correlation pair trading, correlation mean reversion,
percent rank), run through run_strategy: defaults and registry rows, configuration and range checks,
lengths, and each signal rule written again as a plain loop over the indicator lines, which their
own tests check."""
import numpy as np
import pytest

import hexlorin
from statistics_strategies import DEFAULTS, reference
from volatility_strategies import bars, error, key_list, run, same


def pair(n, seed):
    """Closes and a second series that follows them with noise, both with ties and flat stretches."""
    data = bars(n, seed, step=1.5)
    rng = np.random.default_rng(seed + 100)
    second = np.round(data["closes"] * 0.5 + np.cumsum(rng.normal(0, 1.0, n)), 1)
    second[n // 2: n // 2 + 30] = second[n // 2]
    return data["closes"], second


REGISTRY = {
    "cointegration_pair_trading": ("Cointegration Pair Trading Strategy", "Generates buy signals when spread z-score crosses under negative entry threshold and sell signals when spread z-score crosses over entry threshold"),
    "correlation_pair_trading": ("Correlation Pair Trading Strategy", "Generates buy signals when correlation between two assets crosses over entry threshold and sell signals when correlation crosses under exit threshold"),
    "correlation_mean_reversion": ("Correlation Mean Reversion Strategy", "Generates buy signals when correlation drops below reversion threshold and sell signals when correlation exceeds 1.5x reversion threshold"),
    "percent_rank_ranking": ("Percent Rank Strategy", "Generates buy signals when percent rank crosses over entry percentile and sell signals when percent rank crosses under exit percentile"),
}

RECORDS = {
    "cointegration_pair_trading": ("CointegrationConfig", ["period", "betaPeriod", "entryThreshold", "secondCloses"]),
    "correlation_pair_trading": ("CorrelationPairConfig", ["period", "entryThreshold", "exitThreshold", "spreadMethod", "secondCloses"]),
    "correlation_mean_reversion": ("CorrelationReversionConfig", ["period", "reversionThreshold", "holdingPeriod", "secondCloses"]),
    "percent_rank_ranking": ("PercentRankConfig", ["period", "entryPercentile", "exitPercentile"]),
}

PAIRS = ["cointegration_pair_trading", "correlation_pair_trading", "correlation_mean_reversion"]


@pytest.mark.parametrize("id_", sorted(DEFAULTS))
def test_defaults_and_registry_rows(id_):
    optimization_bounds, params = DEFAULTS[id_]
    record = hexlorin.get_strategy_defaults()[id_]
    if "secondCloses" in params:
        # An array of numbers comes back as a float64 array.
        second = record["params"].pop("secondCloses")
        assert second.dtype == np.float64 and second.shape == (0,)
        params = {k: v for k, v in params.items() if k != "secondCloses"}
    assert same(record, {"optimization_bounds": optimization_bounds, "params": params})
    name, description = REGISTRY[id_]
    # percent_rank_ranking's row is read back from its metadata record; it restates the descriptor.
    assert hexlorin.get_strategy_registry()["strategies"][id_] == {
        "category": "statistics", "default_timeframes": ["1h", "4h", "1d"], "description": description,
        "id": id_, "name": name}


@pytest.mark.parametrize("id_", sorted(RECORDS))
def test_configuration_reader_messages(id_):
    record, keys = RECORDS[id_]
    closes, second = pair(150, 1)
    prefix = f"Config error: Invalid config for {record}: "
    assert error(id_, {"closes": closes}, {"Period": 5}) == prefix + f"unknown field `Period`, expected {key_list(keys)}"
    assert error(id_, {"closes": closes}, []) == prefix + f"invalid length 0, expected struct {record} with {len(keys)} elements"
    assert error(id_, {"closes": closes}, "x") == prefix + 'invalid type: string "x", expected struct ' + record
    if "secondCloses" in keys:
        assert error(id_, {"closes": closes}, {"secondCloses": [1.0, None]}) == prefix + "invalid type: null, expected f64"
        assert error(id_, {"closes": closes}, {"secondCloses": [1.0, "2"]}) == prefix + 'invalid type: string "2", expected f64'
        assert error(id_, {"closes": closes}, {"secondCloses": 3}) == prefix + "invalid type: integer `3`, expected a sequence"


@pytest.mark.parametrize("id_, config, message", [
    ("cointegration_pair_trading", {"period": 1}, "Period must be between 2 and 100"),
    ("cointegration_pair_trading", {"period": 101}, "Period must be between 2 and 100"),
    ("cointegration_pair_trading", {"betaPeriod": 1}, "Beta period must be between 2 and 200"),
    ("cointegration_pair_trading", {"betaPeriod": 201}, "Beta period must be between 2 and 200"),
    ("cointegration_pair_trading", {"entryThreshold": 0}, "Entry threshold must be positive"),
    ("correlation_pair_trading", {"period": 101}, "Period must be between 2 and 100"),
    ("correlation_pair_trading", {"entryThreshold": 1.01}, "Thresholds must be between 0 and 1"),
    ("correlation_pair_trading", {"exitThreshold": -0.1}, "Thresholds must be between 0 and 1"),
    ("correlation_mean_reversion", {"period": 1}, "Period must be between 2 and 100"),
    ("correlation_mean_reversion", {"reversionThreshold": 1.5}, "Reversion threshold must be between 0 and 1"),
    ("correlation_mean_reversion", {"reversionThreshold": -0.1}, "Reversion threshold must be between 0 and 1"),
    ("percent_rank_ranking", {"period": 1}, "Period must be between 2 and 100"),
    ("percent_rank_ranking", {"period": 101}, "Period must be between 2 and 100"),
    ("percent_rank_ranking", {"entryPercentile": 100.5}, "Percentiles must be between 0 and 100"),
    ("percent_rank_ranking", {"exitPercentile": -1}, "Percentiles must be between 0 and 100"),
])
def test_range_checks_come_before_the_series_checks(id_, config, message):
    # The second series is missing: the range check still reports first.
    assert error(id_, {"closes": [1.0] * 5}, config) == "Validation error: " + message


@pytest.mark.parametrize("id_, config", [
    ("cointegration_pair_trading", {"betaPeriod": 200, "entryThreshold": 0.01}),
    ("correlation_pair_trading", {"entryThreshold": 1.0, "exitThreshold": 0.0}),
    ("correlation_pair_trading", {"entryThreshold": 0.2, "exitThreshold": 0.9}),
    ("correlation_mean_reversion", {"reversionThreshold": 0, "holdingPeriod": 4294967295}),
    ("correlation_mean_reversion", {"reversionThreshold": 1}),
    ("percent_rank_ranking", {"entryPercentile": 100, "exitPercentile": 0}),
    ("percent_rank_ranking", {"entryPercentile": 10, "exitPercentile": 90}),
])
def test_values_at_the_edges_of_their_ranges_pass(id_, config):
    closes, second = pair(300, 2)
    extra = {} if id_ == "percent_rank_ranking" else {"secondCloses": list(second)}
    assert len(run(id_, {"closes": closes}, {**config, **extra})) == 300


@pytest.mark.parametrize("id_", PAIRS)
def test_second_series_length(id_):
    closes, second = pair(150, 3)
    text = "Validation error: secondCloses must have the same length as closes"
    assert error(id_, {"closes": closes}) == text
    assert error(id_, {"closes": closes}, {"period": 20}) == text
    assert error(id_, {"closes": closes}, {"secondCloses": None}) == text
    assert error(id_, {"closes": closes}, {"secondCloses": list(second[:-1])}) == text
    assert error(id_, {"closes": closes}, {"secondCloses": list(second) + [1.0]}) == text
    # Only the closes of the input are read: a second series in the input is ignored.
    assert error(id_, {"closes": closes, "highs": second, "lows": second}) == text


@pytest.mark.parametrize("id_, bars_ok, name", [
    ("cointegration_pair_trading", 60, "Cointegration"),
    ("correlation_pair_trading", 21, "Correlation Pair"),
    ("correlation_mean_reversion", 21, "Correlation Reversion"),
    ("percent_rank_ranking", 21, "Percent Rank"),
])
def test_too_short(id_, bars_ok, name):
    closes, second = pair(bars_ok, 4)
    text = f"Insufficient data: Insufficient data for {name} strategy"
    assert error(id_, {"closes": []}) == text
    short = {"secondCloses": list(second[:-1])} if id_ != "percent_rank_ranking" else {}
    assert error(id_, {"closes": closes[:-1]}, short) == text
    full = {"secondCloses": list(second)} if id_ != "percent_rank_ranking" else None
    out = run(id_, {"closes": closes}, full).tolist()
    # Only the level rule of the mean reversion can signal on the first bar it evaluates.
    assert out[:bars_ok - 1] == [0] * (bars_ok - 1) and (id_ == "correlation_mean_reversion" or out[-1] == 0)


CASES = {
    "cointegration_pair_trading": [{}, {"period": 10, "betaPeriod": 25, "entryThreshold": 1.0}, {"period": 100, "betaPeriod": 3}],
    "correlation_pair_trading": [{}, {"period": 5, "entryThreshold": 0.5, "exitThreshold": 0.0, "spreadMethod": ""},
                                 {"period": 2, "entryThreshold": 0.9, "exitThreshold": 0.95}],
    "correlation_mean_reversion": [{}, {"period": 5, "reversionThreshold": 0.5, "holdingPeriod": 1},
                                   {"period": 10, "reversionThreshold": 0.0}],
    "percent_rank_ranking": [{}, {"period": 5, "entryPercentile": 60.0, "exitPercentile": 40.0},
                             {"period": 2, "entryPercentile": 50.0, "exitPercentile": 50.0}],
}


@pytest.mark.parametrize("id_, case", [(id_, k) for id_ in CASES for k in range(3)])
def test_signals_follow_the_rules(id_, case):
    closes, second = pair(400, case + 10)
    config = CASES[id_][case]
    cfg = {**DEFAULTS[id_][1], **config}
    full = {**config, "secondCloses": list(second)} if id_ in PAIRS else (config or None)
    expected = reference(id_, closes, second, cfg)
    assert run(id_, {"closes": closes}, full).tolist() == expected
    assert 1 in expected and -1 in expected
