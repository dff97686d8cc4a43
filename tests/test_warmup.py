"""Warm-up calculators and the name dispatcher, against the closed formulas written out here."""
import math

import numpy as np
import pytest

import hexlorin

U32 = 2**32 - 1


def sat(n):
    return min(n, U32)


def ceil_times(factor, n):
    return sat(math.ceil(factor * n))


# name -> (formula over the parameters, number of parameters)
FORMULAS = {
    "calculate_rsi_warmup": (lambda p: 3 * p, 1),
    "calculate_ema_warmup": (lambda p: 2 * p, 1),
    "calculate_macd_warmup": (lambda f, s, g: max(2 * s, f + 2 * g), 3),
    "calculate_stochastic_warmup": (lambda k, d: 2 * k + d, 2),
    "calculate_williams_rwarmup": (lambda p: 2 * p + 1, 1),
    "calculate_ichimoku_warmup": (lambda a, b, c: max(2 * a, 2 * b, 2 * c), 3),
    "calculate_adx_warmup": (lambda p: 3 * p, 1),
    "calculate_supertrend_warmup": (lambda p: ceil_times(2.5, p), 1),
    "calculate_chaikin_oscillator_warmup": (lambda f, s: max(f + 2, 2 * s) + 5, 2),
    "calculate_vwap_warmup": (lambda p: ceil_times(1.5, p), 1),
    "calculate_obv_warmup": (lambda p: ceil_times(1.5, p), 1),
    "calculate_kst_warmup": (lambda r1, r2, r3, r4, s1, s2, s3, s4, g: max(max(r1, r2, r3, r4) + max(s1, s2, s3, s4), g), 9),
    "calculate_mfi_warmup": (lambda p: ceil_times(1.5, p), 1),
    "calculate_keltner_channel_warmup": (lambda p: ceil_times(2.5, p), 1),
    "calculate_projection_oscillator_warmup": (lambda p, s: ceil_times(1.5, p + s), 2),
    "calculate_chandelier_exit_warmup": (lambda p: ceil_times(2.5, p), 1),
    "calculate_bollinger_bands_warmup": (lambda p: ceil_times(1.5, p), 1),
    "calculate_atr_warmup": (lambda p: ceil_times(2.5, p), 1),
    "calculate_alma_warmup": (lambda p: p, 1),
    "calculate_hma_warmup": (lambda p: p, 1),
    "calculate_wma_warmup": (lambda p: p, 1),
    "calculate_linreg_warmup": (lambda p: p, 1),
    "calculate_mad_warmup": (lambda p: p, 1),
    "calculate_variance_warmup": (lambda p: p, 1),
    "calculate_correlation_warmup": (lambda p: p, 1),
    "calculate_percent_rank_warmup": (lambda p: p, 1),
    "calculate_break_of_structure_warmup": (lambda n: 2 * n + 5, 1),
    "calculate_power_of_three_warmup": (lambda a, m: a + m + 5, 2),
}

PARAM_SETS = [0, 1, 3, 7, 14, 1431655765, 1431655766, U32]


@pytest.mark.parametrize("name", sorted(FORMULAS))
def test_calculator_matches_formula(name):
    formula, arity = FORMULAS[name]
    fn = getattr(hexlorin, name)
    for i, base in enumerate(PARAM_SETS):
        params = [PARAM_SETS[(i + k) % len(PARAM_SETS)] for k in range(arity)]
        got = fn(*params)
        assert type(got) is int
        assert got == sat(formula(*params)), params
        names = fn.__text_signature__.strip("()").split(", ")
        assert fn(**dict(zip(names, params))) == got


@pytest.mark.parametrize(
    "call, expected",
    [
        (lambda: hexlorin.calculate_rsi_warmup(0), 0),
        (lambda: hexlorin.calculate_williams_rwarmup(0), 1),
        (lambda: hexlorin.calculate_chaikin_oscillator_warmup(0, 0), 7),
        (lambda: hexlorin.calculate_supertrend_warmup(3), 8),
        (lambda: hexlorin.calculate_vwap_warmup(3), 5),
        (lambda: hexlorin.calculate_macd_warmup(12, 26, 9), 52),
        (lambda: hexlorin.calculate_macd_warmup(30, 26, 20), 70),
        (lambda: hexlorin.calculate_kst_warmup(10, 15, 20, 30, 10, 10, 10, 15, 9), 45),
        (lambda: hexlorin.calculate_kst_warmup(10, 15, 20, 30, 10, 10, 10, 15, 50), 50),
        (lambda: hexlorin.calculate_accumulation_distribution_warmup(), 15),
        (lambda: hexlorin.calculate_parabolic_sar_warmup(), 50),
        # no 32-bit wrap-around: the counts saturate
        (lambda: hexlorin.calculate_rsi_warmup(1431655766), U32),
        (lambda: hexlorin.calculate_projection_oscillator_warmup(U32, 1), U32),
        (lambda: hexlorin.calculate_power_of_three_warmup(U32, U32), U32),
        (lambda: hexlorin.calculate_chaikin_oscillator_warmup(U32, 0), U32),
        # an object with __index__ is an integer
        (lambda: hexlorin.calculate_ema_warmup(np.uint8(7)), 14),
    ],
)
def test_calculator_cases(call, expected):
    assert call() == expected


@pytest.mark.parametrize(
    "args, exc",
    [((-1,), OverflowError), ((2**32,), OverflowError), ((14.0,), TypeError), ((None,), TypeError), (("14",), TypeError)],
)
def test_calculator_parameter_errors(args, exc):
    with pytest.raises(exc) as info:
        hexlorin.calculate_rsi_warmup(*args)
    assert info.value.__notes__ == ["while processing 'period'"]


def test_calculator_error_names_the_failing_parameter():
    with pytest.raises(OverflowError) as info:
        hexlorin.calculate_macd_warmup(12, 26, -9)
    assert info.value.__notes__ == ["while processing 'signal_period'"]


@pytest.mark.parametrize(
    "call",
    [
        lambda: hexlorin.calculate_accumulation_distribution_warmup(1),
        lambda: hexlorin.calculate_parabolic_sar_warmup(period=1),
        lambda: hexlorin.calculate_rsi_warmup(),
        lambda: hexlorin.calculate_rsi_warmup(1, 2),
        lambda: hexlorin.calculate_rsi_warmup(periods=1),
    ],
)
def test_calculator_binding_errors(call):
    with pytest.raises(TypeError):
        call()


def test_calculators_lead_the_table():
    names = [n for n in hexlorin.__all__ if n.startswith("calculate_")]
    assert hexlorin.__all__[:31] == names
    assert names[-1] == "calculate_indicator_warmup"
    assert set(names[:-1]) == set(FORMULAS) | {
        "calculate_accumulation_distribution_warmup",
        "calculate_parabolic_sar_warmup",
    }


# The dispatcher's rows: names -> (the calculator whose formula applies, its parameter keys with defaults).
PERIOD = {"period": 14}
DISPATCH = [
    (["sma", "alma", "hma", "wma", "linreg", "stddev", "variance", "mad", "meanabsolutedeviation", "correlation",
      "percentrank"], "calculate_alma_warmup", PERIOD),
    (["ema"], "calculate_ema_warmup", PERIOD),
    (["williams", "williamsr", "williams-r"], "calculate_williams_rwarmup", PERIOD),
    (["rsi", "adx"], "calculate_rsi_warmup", PERIOD),
    (["bb", "bollinger", "vwap", "obv", "mfi"], "calculate_bollinger_bands_warmup", PERIOD),
    (["atr", "keltner", "supertrend", "chandelier"], "calculate_atr_warmup", PERIOD),
    (["macd"], "calculate_macd_warmup", {"fastPeriod": 12, "slowPeriod": 26, "signalPeriod": 9}),
    (["stochastic"], "calculate_stochastic_warmup", {"kPeriod": 14, "dPeriod": 3}),
    (["ichimoku"], "calculate_ichimoku_warmup", {"short": 9, "medium": 26, "long": 52}),
    (["chaikin"], "calculate_chaikin_oscillator_warmup", {"fastPeriod": 3, "slowPeriod": 10}),
    (["kst"], "calculate_kst_warmup", {"roc1": 10, "roc2": 15, "roc3": 20, "roc4": 30, "sma1": 10, "sma2": 10,
                                       "sma3": 10, "sma4": 15, "signalPeriod": 9}),
    (["projection"], "calculate_projection_oscillator_warmup", {"period": 14, "smooth": 3}),
    (["bos", "breakofstructure"], "calculate_break_of_structure_warmup", {"lookaround": 2}),
    (["po3", "amd", "powerofthree"], "calculate_power_of_three_warmup", {"accumulationPeriod": 20,
                                                                          "manipulationBars": 5}),
]


def warmup(name, params=None):
    result = hexlorin.calculate_indicator_warmup(name, params)
    assert list(result) == ["warmup_period"] and type(result["warmup_period"]) is int
    return result["warmup_period"]


@pytest.mark.parametrize("names, calculator, keys", DISPATCH)
def test_dispatcher_rows(names, calculator, keys):
    formula, _ = FORMULAS[calculator]
    for name in names:
        assert warmup(name) == formula(*keys.values()), name
        assert warmup(name.upper()) == formula(*keys.values()), name
        changed = {k: v + 7 for k, v in keys.items()}
        assert warmup(name, changed) == formula(*changed.values()), name


@pytest.mark.parametrize(
    "name, params, expected",
    [
        ("er", None, 15), ("kama", {"period": 9}, 10), ("Kaufman", None, 15), ("efficiency", None, 15),
        ("ad", {"period": 99}, 15), ("accumulation", None, 15), ("psar", None, 50), ("PARABOLIC", None, 50),
        ("RSI", None, 42), ("rsi", {"period": 10}, 30),
        ("macd", {"fast_period": 20, "signal_period": 20}, 60),  # keys normalised; slow keeps its default
        ("macd", {"period": 100}, 52),
        # only the dispatcher's own short names match
        ("bollinger_bands", None, 28), ("williams_r", None, 28), ("percent_rank", None, 28),
        ("super_trend", None, 28), ("parabolic_sar", None, 28), ("Williams-R", None, 29), (" rsi", None, 28),
        ("", None, 28), ("unknown", {"period": 5}, 10),
        # unusable parameter values select the default
        ("rsi", {"period": 10.0}, 42), ("rsi", {"period": -5}, 42), ("rsi", {"period": True}, 42),
        ("rsi", {"period": None}, 42), ("rsi", {"period": "10"}, 42), ("rsi", {"period": [10]}, 42),
        ("rsi", {"nested": {"period": 10}}, 42),
        # parameters come only from a dict
        ("rsi", [10], 42), ("rsi", 10, 42), ("rsi", "period", 42), ("rsi", True, 42),
        # wide arithmetic: an integer beyond 32 bits saturates instead of wrapping to its low bits
        ("rsi", {"period": 2**32 + 3}, U32), ("sma", {"period": 2**40}, U32), ("ema", {"period": 2**64 - 1}, U32),
        ("projection", {"period": U32, "smooth": 1}, U32), ("sma", {"period": U32}, U32),
    ],
)
def test_dispatcher_cases(name, params, expected):
    assert warmup(name, params) == expected


def test_dispatcher_arguments():
    assert hexlorin.calculate_indicator_warmup.__doc__ == (
        "Warmup required for an arbitrary indicator, resolved by name + params dict.")
    assert hexlorin.calculate_indicator_warmup(indicator_type="ema", params={"period": 3}) == {"warmup_period": 6}
    with pytest.raises(TypeError) as info:
        hexlorin.calculate_indicator_warmup(5)
    assert info.value.__notes__ == ["while processing 'indicator_type'"]
    with pytest.raises(ValueError) as info:
        hexlorin.calculate_indicator_warmup("rsi", object())
    assert info.value.__notes__ == ["while processing 'params'"]
    with pytest.raises(TypeError):
        hexlorin.calculate_indicator_warmup()
