"""Checks that run across several trend indicators: the period averages, ALMA, KAMA,
linear regression and APO against plain loops (tests/reference.py) with their defaults, hand-
worked values, failure texts, argument notes, signatures and configuration records, and the
validation of the series functions by name.

The loops add, multiply and divide in the order the computations are defined in (running sums
add the entering value before subtracting the leaving one; window sums add from 0.0, oldest
value first), so the results must agree bit for bit. The loops share no code with the module.
"""
import math

import numpy as np
import pytest

import hexlorin
import reference
from checks import assert_exact, notes, raises
from reference import alma_ref, apo_ref, from_first_number, kama_ref, linreg_ref, tema_ref, tma_ref, trix_ref

NAN = float("nan")
INF = float("inf")
PERIOD_ZERO = "Period must be greater than 0, got 0"
NON_FINITE = "Input contains a non-finite value (NaN or Infinity)"
sma_ref, ema_ref, wma_ref, moving_sum_ref = reference.sma, reference.ema, reference.wma, reference.moving_sum


# ---------------------------------------------------------------- reference formulas

def dema_ref(v, p):
    e1 = ema_ref(v, p)
    e2 = from_first_number(ema_ref, e1, p)
    return [NAN if math.isnan(b) else 2 * a - b for a, b in zip(e1, e2)]


def hma_ref(v, p):
    half = wma_ref(v, p // 2)
    full = wma_ref(v, p)
    combined = [NAN if math.isnan(a) or math.isnan(b) else 2 * a - b for a, b in zip(half, full)]
    return wma_ref(combined, math.isqrt(p))


# ---------------------------------------------------------------- agreement on random data

PERIOD_CASES = [
    ("hma", hma_ref, [2, 3, 4, 9, 16, 40, 119]),
    ("dema", dema_ref, [1, 2, 5, 12, 60, 61, 200]),
    ("tema", tema_ref, [1, 2, 3, 7, 40, 41]),
    ("tma", tma_ref, [1, 2, 3, 4, 5, 11, 120, 121]),
    ("trix", trix_ref, [1, 2, 4, 9, 40, 41]),
]


@pytest.mark.parametrize("name,ref,periods", PERIOD_CASES, ids=[c[0] for c in PERIOD_CASES])
def test_period_functions_match_definition(prices, name, ref, periods):
    fn = getattr(hexlorin, name)
    for p in periods:
        assert_exact(fn(prices, p), ref(prices.tolist(), p))


DEFAULT_CASES = [
    ("hma", lambda v: hma_ref(v, 16)),
    ("dema", lambda v: dema_ref(v, 12)),
    ("tema", lambda v: tema_ref(v, 2)),
    ("tma", lambda v: tma_ref(v, 4)),
    ("trix", lambda v: trix_ref(v, 4)),
    ("absolute_price_oscillator", lambda v: apo_ref(v, 14, 30)),
    ("alma", alma_ref),
    ("kama", kama_ref),
    ("linreg", linreg_ref),
]


@pytest.mark.parametrize("name,ref", DEFAULT_CASES, ids=[c[0] for c in DEFAULT_CASES])
def test_defaults(prices, name, ref):
    fn = getattr(hexlorin, name)
    expected = ref(prices.tolist())
    assert_exact(fn(prices), expected)
    assert_exact(fn(prices, None), expected)
    assert_exact(fn(prices.tolist()), expected)  # a list takes the sequence route


@pytest.mark.parametrize("name,config,ref", [
    ("linreg", {"period": 14, "offset": 3}, lambda v: linreg_ref(v, 14, 3)),
    ("alma", {"period": 33}, lambda v: alma_ref(v, 33)),
    ("kama", {"period": 33}, lambda v: kama_ref(v, 33)),
], ids=["linreg", "alma", "kama"])
def test_long_series_across_summing_blocks(name, config, ref):
    # windows are summed side by side in blocks; more windows than one block holds
    v = 100 + np.cumsum(np.random.default_rng(17).normal(0, 1, 4500))
    assert_exact(getattr(hexlorin, name)(v, config), ref(v.tolist()))


# ---------------------------------------------------------------- values that can be worked by hand

@pytest.mark.parametrize("call,first", [
    (lambda v: hexlorin.dema(v, 3), 4),     # 2p - 2
    (lambda v: hexlorin.tema(v, 3), 6),     # 3p - 3
    (lambda v: hexlorin.tema(v), 3),        # default period 2
    (lambda v: hexlorin.trix(v, 3), 7),     # 3p - 2
    (lambda v: hexlorin.tma(v, 5), 4),      # p - 1
    (lambda v: hexlorin.hma(v, 9), 10),     # p + floor(sqrt(p)) - 2
    (lambda v: hexlorin.absolute_price_oscillator(v, 3, 6), 5),  # max(f, s) - 1
    (lambda v: hexlorin.kama(v, {"period": 4}), 4),
    (lambda v: hexlorin.mass_index(v + 1, v, 4, 3), 6),  # 2q - 2
])
def test_first_number_positions(call, first):
    got = call(np.arange(1.0, 13.0))
    assert np.isnan(got[:first]).all() and not np.isnan(got[first:]).any()


def test_series_of_ones_stays_exactly_one():
    ones = np.ones(60)
    for got, first in [
        (hexlorin.hma(ones, 16), 18),
        (hexlorin.kama(ones), 10),
        (hexlorin.tma(ones, 7), 6),
    ]:
        assert np.isnan(got[:first]).all()
        assert (got[first:] == 1.0).all()


def test_period_one_returns_input():
    v = np.array([3.5, -1.25, 8.0, 2.0])
    for fn in (hexlorin.dema, hexlorin.tema):
        assert fn(v, 1).tolist() == v.tolist()
    assert hexlorin.alma(v, {"period": 1}).tolist() == v.tolist()
    assert np.isnan(hexlorin.linreg(v, {"period": 1})).all()


# ---------------------------------------------------------------- failures

FAILURES = [
    (lambda: hexlorin.hma([]), "values must not be empty"),
    (lambda: hexlorin.hma([1.0, 2.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.hma([1.0, 2.0], 1), PERIOD_ZERO),
    (lambda: hexlorin.hma([NAN, 2.0], 1), PERIOD_ZERO),
    (lambda: hexlorin.hma([1.0, INF], 2), NON_FINITE),
    (lambda: hexlorin.alma([]), "values must not be empty"),
    (lambda: hexlorin.alma([], [0, "x"]), "values must not be empty"),
    (lambda: hexlorin.alma([NAN], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.alma([1.0, NAN]), NON_FINITE),
    (lambda: hexlorin.kama([]), "values must not be empty"),
    (lambda: hexlorin.kama([1.0], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.kama([1.0], {"fast": 0}), PERIOD_ZERO),
    (lambda: hexlorin.kama([NAN], [None, None, 0]), PERIOD_ZERO),
    (lambda: hexlorin.kama([1.0, -INF]), NON_FINITE),
    (lambda: hexlorin.linreg([]), "values must not be empty"),
    (lambda: hexlorin.linreg([INF], {"period": 0}), PERIOD_ZERO),
    (lambda: hexlorin.linreg([2.0, NAN]), NON_FINITE),
    (lambda: hexlorin.vwma([], [1.0]), "closes must not be empty"),
    (lambda: hexlorin.vwma([1.0], []), "volumes must not be empty"),
    (lambda: hexlorin.vwma([1.0, 2.0, 3.0], [1.0, 2.0]), "volumes has length 2, expected 3"),
    (lambda: hexlorin.vwma([1.0, 2.0], [1.0, NAN]), NON_FINITE),
    (lambda: hexlorin.vwma([INF, 2.0], [1.0, 1.0], 0), NON_FINITE),
    (lambda: hexlorin.vwma([1.0, -INF, 2.0], [1.0, 0.0, 1.0], 1), NON_FINITE),
    (lambda: hexlorin.mass_index([], [1.0]), "highs must not be empty"),
    (lambda: hexlorin.mass_index([1.0, 2.0], [1.0]), "lows has length 1, expected 2"),
    (lambda: hexlorin.mass_index([1.0], [1.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.absolute_price_oscillator([]), "closes must not be empty"),
    (lambda: hexlorin.absolute_price_oscillator([1.0], 0), PERIOD_ZERO),
    (lambda: hexlorin.absolute_price_oscillator([1.0], None, 0), PERIOD_ZERO),
] + [
    case
    for name in ("dema", "tema", "tma", "trix")
    for case in [
        (lambda name=name: getattr(hexlorin, name)([]), "values must not be empty"),
        (lambda name=name: getattr(hexlorin, name)([NAN], 0), PERIOD_ZERO),
        (lambda name=name: getattr(hexlorin, name)([1.0, INF], 1), NON_FINITE),
    ]
]


@pytest.mark.parametrize("call,text", FAILURES)
def test_failure_texts(call, text):
    with pytest.raises(ValueError) as info:
        call()
    assert str(info.value) == text


@pytest.mark.parametrize("call,exc,name", [
    (lambda: hexlorin.hma([1.0, 2.0], 2.0), TypeError, "period"),
    (lambda: hexlorin.vwma([1.0], [1.0], -1), OverflowError, "period"),
    (lambda: hexlorin.mass_index([1.0], [1.0], 9, 2 ** 32), OverflowError, "mi_period"),
    (lambda: hexlorin.absolute_price_oscillator([1.0], 1.5, -1), TypeError, "fast_period"),
    (lambda: hexlorin.tema([[1.0, 2.0]]), TypeError, "values"),
    (lambda: hexlorin.vwma([1.0], "abc"), ValueError, "volumes"),
    # the configuration is converted before the emptiness check
    (lambda: hexlorin.kama([], object()), ValueError, "config"),
])
def test_argument_conversion_notes(call, exc, name):
    with pytest.raises(exc) as info:
        call()
    assert info.value.__notes__ == [f"while processing '{name}'"]


def test_signatures():
    expected = {
        "absolute_price_oscillator": "(closes, fast_period=None, slow_period=None)",
        "alma": "(values, config=None)",
        "dema": "(values, period=None)",
        "hma": "(values, period=None)",
        "kama": "(values, config=None)",
        "linreg": "(values, config=None)",
        "mass_index": "(highs, lows, ema_period=None, mi_period=None)",
        "tema": "(values, period=None)",
        "tma": "(values, period=None)",
        "trix": "(values, period=None)",
        "vwma": "(closes, volumes, period=None)",
    }
    for name, sig in expected.items():
        assert getattr(hexlorin, name).__text_signature__ == sig


# ---------------------------------------------------------------- configuration records

CONFIG_RECORDS = [
    ("alma", "ALMAConfig", ["period", "offset", "sigma"], [9, 0.85, 6.0]),
    ("kama", "KAMAConfig", ["period", "fast", "slow"], [10, 2, 30]),
    ("linreg", "LinRegConfig", ["period", "offset"], [14, 0]),
]
RECORD_IDS = [r[0] for r in CONFIG_RECORDS]


def _invalid(fn, values, config):
    with pytest.raises(ValueError) as info:
        fn(values, config)
    return str(info.value)


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_config_forms_of_the_defaults_agree(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    expected = fn(prices)
    for config in [
        {}, dict(zip(keys, defaults)), defaults, [None] * len(keys), {k: None for k in keys},
        tuple(defaults),
    ]:
        assert_exact(fn(prices, config), expected)
    assert_exact(fn(prices, config=defaults), expected)


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_positional_config_fills_fields_in_order(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    changed = [5] + [None] * (len(keys) - 1)
    assert_exact(fn(prices, changed), fn(prices, {"period": 5}))
    last = [None] * (len(keys) - 1) + [3]
    assert_exact(fn(prices, last), fn(prices, {keys[-1]: 3}))


@pytest.mark.parametrize("name,record,keys,defaults", CONFIG_RECORDS, ids=RECORD_IDS)
def test_config_reading_failures(prices, name, record, keys, defaults):
    fn = getattr(hexlorin, name)
    n = len(keys)
    listed = (" or ".join(f"`{k}`" for k in keys) if n == 2
              else "one of " + ", ".join(f"`{k}`" for k in keys))
    cases = [
        (defaults[:-1], f"invalid length {n - 1}, expected struct {record} with {n} elements"),
        ([], f"invalid length 0, expected struct {record} with {n} elements"),
        (defaults + ["x"], f"invalid length {n + 1}, expected fewer elements in array"),
        ({"Period": 9}, f"unknown field `Period`, expected {listed}"),
        ({"period": "9", "zz": 1}, "invalid type: string \"9\", expected u32"),
        ({"period": 9.0}, "invalid type: floating point `9.0`, expected u32"),
        ({"period": -1}, "invalid value: integer `-1`, expected u32"),
        ({"period": 2 ** 32}, "invalid value: integer `4294967296`, expected u32"),
        ([True], "invalid type: boolean `true`, expected u32"),
        (5, f"invalid type: integer `5`, expected struct {record}"),
        ("x", f"invalid type: string \"x\", expected struct {record}"),
        (NAN, f"invalid type: null, expected struct {record}"),
    ]
    for config, message in cases:
        assert _invalid(fn, prices, config) == "invalid config: " + message


@pytest.mark.parametrize("name,config,message", [
    ("alma", {"offset": "0.5"}, "invalid type: string \"0.5\", expected f64"),
    ("alma", [9, 0.85, [6]], "invalid type: sequence, expected f64"),
    ("kama", {"slow": {}}, "invalid type: map, expected u32"),
    ("linreg", [14, 1.5], "invalid type: floating point `1.5`, expected u32"),
])
def test_config_field_kinds(prices, name, config, message):
    assert _invalid(getattr(hexlorin, name), prices, config) == "invalid config: " + message


@pytest.mark.parametrize("name,config", [
    ("alma", {"period": 9, "offset": 0.85, "sigma": 6.0}),
    ("kama", {"period": 10, "fast": 2, "slow": 30}),
    ("linreg", {"period": 14, "offset": 0}),
])
def test_short_input_gives_nan(name, config):
    fn = getattr(hexlorin, name)
    p = config["period"]
    assert np.isnan(fn(np.arange(1.0, p), config)).all()
    got = fn(np.arange(1.0, p + 1), config)
    if name == "kama":
        assert np.isnan(got).all()  # KAMA needs more values than its period
    else:
        assert np.isnan(got[:-1]).all() and not np.isnan(got[-1])


# ---------------------------------------------------------------- validation shared by the series functions

@pytest.mark.parametrize("fn, names", [
    ("adx", ["highs", "lows", "closings"]),
    ("aroon", ["highs", "lows"]),
    ("cci", ["highs", "lows", "closings"]),
    ("balance_of_power", ["opens", "highs", "lows", "closes"]),
    ("typical_price", ["highs", "lows", "closes"]),
    ("vortex", ["highs", "lows", "closings"]),
    ("parabolic_sar", ["highs", "lows", "closings"]),
    ("super_trend", ["highs", "lows", "closes"]),
    ("random_index", ["highs", "lows", "closings"]),
])
def test_series_are_validated_by_name(fn, names):
    fn = getattr(hexlorin, fn)
    good = [1.0] * 20
    raises(ValueError, f"{names[0]} must not be empty", fn, *([[]] + [good] * (len(names) - 1)))
    raises(ValueError, f"{names[-1]} must not be empty", fn, *([good] * (len(names) - 1) + [[]]))
    raises(ValueError, f"{names[-1]} has length 19, expected 20", fn, *([good] * (len(names) - 1) + [good[1:]]))
    e = raises(ValueError, "could not convert string to float: 'x'", fn, *([good] * (len(names) - 1) + [["x"]]))
    assert notes(e) == [f"while processing '{names[-1]}'"]
