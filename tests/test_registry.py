"""Registry query functions and the fundamental metadata/defaults lookups."""
from collections import Counter

import numpy as np
import pytest

import hexlorin

INDICATOR_BLOCKS = [("momentum", 21), ("trend", 39), ("volatility", 34), ("volume", 22), ("patterns", 52),
                    ("market", 2), ("shared", 7)]
FACTOR_BLOCKS = [("value", 20), ("quality", 16), ("growth", 14), ("solvency", 4), ("shareholder", 4), ("reit", 2),
                 ("composite", 3), ("event", 1), ("expectations", 2), ("onchain", 4), ("prediction", 2)]


def is_empty_f64(x):
    return isinstance(x, np.ndarray) and x.dtype == np.float64 and x.shape == (0,)


def walk(by_category, blocks):
    """The whole registry in walk order: the categories were registered as blocks, so the walk
    visits the last block first, each block newest first."""
    out = []
    for category, _ in reversed(blocks):
        out += by_category(category)
    return out


@pytest.fixture(scope="module")
def indicators():
    return hexlorin.get_indicator_registry()["indicators"]


@pytest.fixture(scope="module")
def factors():
    return hexlorin.get_factor_registry()["factors"]


def test_indicator_registry_shape(indicators):
    assert len(indicators) == 177
    assert list(indicators) == sorted(indicators)
    for key, e in indicators.items():
        assert list(e) == ["category", "description", "id", "name"]
        assert e["id"] == key and all(isinstance(v, str) and v for v in e.values())
    assert Counter(e["category"] for e in indicators.values()) == dict(INDICATOR_BLOCKS)
    assert hexlorin.get_all_indicator_categories() == sorted(c for c, _ in INDICATOR_BLOCKS)


def test_factor_registry_shape(factors):
    assert len(factors) == 72
    assert list(factors) == sorted(factors)
    for key, e in factors.items():
        assert list(e) == ["category", "description", "id", "name", "needs_prices"]
        assert e["id"] == key
    assert Counter(e["category"] for e in factors.values()) == dict(FACTOR_BLOCKS)
    assert {k for k, e in factors.items() if e["needs_prices"] is True} == {
        "price_to_earnings", "dividend_yield", "margin_of_safety", "price_to_affo", "analyst_target_upside"}
    assert all(e["needs_prices"] is False for k, e in factors.items() if k not in {
        "price_to_earnings", "dividend_yield", "margin_of_safety", "price_to_affo", "analyst_target_upside"})
    assert hexlorin.get_all_factor_categories() == sorted(c for c, _ in FACTOR_BLOCKS)


@pytest.mark.parametrize(
    "by_category, blocks, first, last",
    [
        (hexlorin.get_indicators_by_category, INDICATOR_BLOCKS, "value_when", "awesome_oscillator"),
        (hexlorin.get_factors_by_category, FACTOR_BLOCKS, "odds_momentum", "price_to_earnings"),
    ],
)
def test_walk_runs_newest_first(by_category, blocks, first, last):
    ids = [e["id"] for e in walk(by_category, blocks)]
    assert ids[0] == first and ids[-1] == last
    assert len(ids) == len(set(ids)) == sum(n for _, n in blocks)


@pytest.mark.parametrize(
    "by_category, category, ids",
    [
        (hexlorin.get_indicators_by_category, "market", ["mcclellan_oscillator", "advance_decline_line"]),
        (hexlorin.get_factors_by_category, "prediction", ["odds_momentum", "prediction_market_odds"]),
        (hexlorin.get_factors_by_category, "reit", ["reit_dividend_safety", "price_to_affo"]),
        (hexlorin.get_indicators_by_category, "shared",
         ["value_when", "percentile_nearest_rank", "percentile_linear_interpolation", "percent_rank",
          "pearson_correlation", "correlation", "cointegration"]),
    ],
)
def test_by_category_follows_walk_order(by_category, category, ids):
    assert [e["id"] for e in by_category(category)] == ids


@pytest.mark.parametrize(
    "fn",
    [hexlorin.get_indicators_by_category, hexlorin.get_factors_by_category, hexlorin.get_strategies_by_category],
)
@pytest.mark.parametrize("category", ["Trend", "nothing", "", " market"])
def test_by_category_without_members_is_empty_float_array(fn, category):
    assert is_empty_f64(fn(category))


@pytest.mark.parametrize(
    "fn, id_, expected",
    [
        (hexlorin.get_indicator_by_id, "bb",
         {"category": "volatility", "description": "Bollinger Bands", "id": "bb", "name": "Bollinger Bands"}),
        (hexlorin.get_indicator_by_id, "amd",
         {"category": "patterns", "description": "Alias for Power of Three (AMD)", "id": "amd", "name": "AMD"}),
        (hexlorin.get_indicator_by_id, "linreg",
         {"category": "trend", "description": "Linear regression line over a period", "id": "linreg",
          "name": "Linear Regression"}),
        (hexlorin.get_indicator_by_id, "linear_regression",
         {"category": "patterns", "description": "Linear regression slope and intercept",
          "id": "linear_regression", "name": "Linear Regression"}),
        (hexlorin.get_factor_by_id, "price_to_affo",
         {"category": "reit", "description": "Price to AFFO (Adjusted Funds From Operations): price / affoPerShare",
          "id": "price_to_affo", "name": "Price to AFFO", "needs_prices": True}),
        (hexlorin.get_indicator_by_id, "RSI", None),
        (hexlorin.get_indicator_by_id, "rsi ", None),
        (hexlorin.get_factor_by_id, "rsi", None),
    ],
)
def test_by_id(fn, id_, expected):
    assert fn(id_) == expected


@pytest.mark.parametrize(
    "id_, description",
    [
        ("vwap", "Volume-Weighted Average Price"),
        ("volume_weighted_average_price", "VWAP"),
        ("on_balance_volume", "On-Balance Volume"),
        ("kaufman_adaptive_moving_average", "Alias for KAMA"),
        ("value_when", "Returns value from one series when a condition is met in another"),
        ("break_of_structure", "BOS/CHoCH: close crosses last swing high/low (horizontal) or extrapolated trendline "
                               "through last N swings (trendline/either); returns 1/-1 BOS, 2/-2 CHoCH"),
        ("oskren_ribbons", "Oskren Ribbons (open approximation): dynamic midline + tiered ATR ribbons S1/R1 S2/R2 "
                           "S3/R3 with dotted midlines"),
        ("williams_r", "Overbought/oversold indicator based on highest high"),
        ("three_inside_down", "Bullish candle, small bearish inside, then bearish close below first close"),
        ("ttm_squeeze", "Detects Bollinger/Keltner squeeze setups"),
    ],
)
def test_indicator_descriptions(indicators, id_, description):
    assert indicators[id_]["description"] == description


@pytest.mark.parametrize(
    "id_, description",
    [
        ("historical_volatility_vs_beta", "Placeholder \u2014 requires price data not available in current data"),
        ("wacc", "Weighted Average Cost of Capital (simplified): E/V*0.08 + D/V*0.04*(1-0.21)"),
        ("price_to_earnings_ratio", "Price-to-Earnings ratio (alternate): (marketCap / sharesOutstanding) / eps"),
        ("dividend_positive_10_years",
         "Dividend Positive for 10 Years (binary): 1 if all 40 trailing quarters had positive dividends"),
    ],
)
def test_factor_descriptions(factors, id_, description):
    assert factors[id_]["description"] == description


def test_alias_descriptions_name_their_target(indicators):
    names = {e["name"] for e in indicators.values()}
    aliases = {k: e["description"][len("Alias for "):] for k, e in indicators.items()
               if e["description"].startswith("Alias for ")}
    assert len(aliases) == 32
    assert {k for k, target in aliases.items() if target not in names} == {"kaufman_adaptive_moving_average"}


def test_strategy_registry_definitions():
    strategies = hexlorin.get_strategy_registry()["strategies"]
    assert list(strategies) == sorted(strategies)
    for key, d in strategies.items():
        assert list(d) == ["category", "default_timeframes", "description", "id", "name"]
        assert d["id"] == key and isinstance(d["default_timeframes"], list)
    assert strategies["buy_and_hold"] == {
        "category": "special", "default_timeframes": ["1d", "1w", "1M"],
        "description": "Buy on first bar and hold position forever", "id": "buy_and_hold", "name": "Buy and Hold"}
    assert hexlorin.get_strategy_by_id("buy_and_hold") == strategies["buy_and_hold"]
    assert hexlorin.get_strategy_by_id("Buy_and_hold") is None
    assert hexlorin.get_strategies_by_category("special") == [strategies["buy_and_hold"]]
    for category in {d["category"] for d in strategies.values()}:
        got = hexlorin.get_strategies_by_category(category)
        assert sorted(d["id"] for d in got) == sorted(k for k, d in strategies.items() if d["category"] == category)
    assert hexlorin.get_all_categories() == sorted({d["category"] for d in strategies.values()})


def test_strategy_defaults():
    defaults = hexlorin.get_strategy_defaults()
    assert set(defaults) == set(hexlorin.get_strategy_registry()["strategies"])
    assert list(defaults) == sorted(defaults)
    for record in defaults.values():
        assert list(record) == ["optimization_bounds", "params"]
    buy_and_hold = defaults["buy_and_hold"]
    assert is_empty_f64(buy_and_hold["optimization_bounds"]) and buy_and_hold["params"] == {}


@pytest.mark.parametrize("fn", [hexlorin.strategy_metadata, hexlorin.strategy_defaults])
@pytest.mark.parametrize("name", ["rsi", "buy_and_hold", "altman-z-score", "", " x"])
def test_lookup_of_unknown_strategy(fn, name):
    with pytest.raises(ValueError) as info:
        fn(name)
    assert str(info.value) == "Unknown strategy: " + name


@pytest.mark.parametrize(
    "fn, param",
    [
        (hexlorin.get_strategy_by_id, "id"),
        (hexlorin.get_strategies_by_category, "category"),
        (hexlorin.get_indicator_by_id, "id"),
        (hexlorin.get_indicators_by_category, "category"),
        (hexlorin.get_factor_by_id, "id"),
        (hexlorin.get_factors_by_category, "category"),
        (hexlorin.strategy_metadata, "name"),
        (hexlorin.strategy_defaults, "name"),
    ],
)
def test_non_text_argument(fn, param):
    for value in (5, None, b"rsi"):
        with pytest.raises(TypeError) as info:
            fn(value)
        assert info.value.__notes__ == [f"while processing '{param}'"]
    with pytest.raises(TypeError):
        fn()


@pytest.mark.parametrize(
    "fn",
    [hexlorin.get_strategy_registry, hexlorin.get_all_categories, hexlorin.get_strategy_defaults,
     hexlorin.get_factor_registry, hexlorin.get_all_factor_categories, hexlorin.get_indicator_registry,
     hexlorin.get_all_indicator_categories],
)
def test_functions_without_parameters_refuse_arguments(fn):
    with pytest.raises(TypeError):
        fn(1)
    assert fn.__text_signature__ == "()"


def test_registry_functions_close_the_table():
    assert hexlorin.__all__[-16:] == [
        "strategy_metadata", "strategy_defaults", "run_strategy", "get_strategy_registry", "get_strategy_by_id",
        "get_strategies_by_category", "get_all_categories", "get_strategy_defaults", "get_factor_registry",
        "get_factor_by_id", "get_factors_by_category", "get_all_factor_categories", "get_indicator_registry",
        "get_indicator_by_id", "get_indicators_by_category", "get_all_indicator_categories"]
    assert hexlorin.get_strategy_defaults.__doc__
