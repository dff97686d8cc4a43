import math

import numpy as np
import pytest

import hexlorin as h


def fp(values):
    return [{"symbol": "X", "date": 0.0, "value": float(v)} for v in values]


def bars(n):
    return [[0.0, 1.0, 1.0, 1.0, 1.0, 1.0]] * n


def mf(v, q, m, n=None, config=None):
    return h.multi_factor_strategy(fp(v), fp(q), fp(m), bars(len(v) if n is None else n), config)


# ---- plain reference loops ----

def ref_z(values):
    fin = [x for x in values if math.isfinite(x)]
    if len(fin) < 2 or len(set(fin)) == 1:
        return [0.0] * len(values)
    mean = sum(fin) / len(fin)
    var = sum((x - mean) ** 2 for x in fin) / (len(fin) - 1)
    if var == 0:
        return [0.0] * len(values)
    sd = math.sqrt(var)
    return [(x - mean) / sd if math.isfinite(x) else 0.0 for x in values]


def ref_mf(v, q, m, top=0.2, wv=1.0, wq=1.0, wm=1.0):
    n = len(v)
    zv, zq, zm = ref_z(v), ref_z(q), ref_z(m)
    comp = [(zv[i] * wv + zq[i] * wq) + zm[i] * wm for i in range(n)]
    order = sorted(range(n), key=lambda i: (-comp[i], i))
    k = max(int(math.floor(top * n)), 1)
    sel = order[: min(k, n)]
    return [1.0 / min(k, n) if i in sel else 0.0 for i in range(n)]


def ref_vol(row, p):
    L = len(row)
    if L <= p:
        return 0.0
    rets = [(row[t] - row[t - 1]) / row[t - 1] for t in range(L - p, L) if row[t - 1] != 0]
    if len(rets) <= 1 or len(set(rets)) == 1:
        return 0.0
    mean = sum(rets) / len(rets)
    return math.sqrt(sum((r - mean) ** 2 for r in rets) / len(rets))


# ---- multi-factor selection ----

def test_three_assets_default_selects_best_only():
    assert mf([1, 2, 3], [3, 2, 1.5], [1, 2, 3]).tolist() == [0.0, 0.0, 1.0]


def test_ten_assets_two_best_share():
    rng = np.random.default_rng(1)
    v, q, m = (rng.normal(size=10).tolist() for _ in range(3))
    got = mf(v, q, m)
    assert got.tolist() == pytest.approx(ref_mf(v, q, m))
    assert sorted(got.tolist())[-2:] == [0.5, 0.5]


@pytest.mark.parametrize("config, kw", [
    ({"valueWeight": 0.0}, {"wv": 0.0}),
    ({"value_weight": -1.0, "top_percentile": 0.5}, {"wv": -1.0, "top": 0.5}),
    ({"momentumWeight": 2, "qualityWeight": 0.5, "topPercentile": 0.29}, {"wm": 2.0, "wq": 0.5, "top": 0.29}),
    ([1000, 0.3, None, 3.0, None], {"top": 0.3, "wq": 3.0}),
])
def test_weights_against_reference(config, kw):
    rng = np.random.default_rng(7)
    v, q, m = (rng.normal(size=37).tolist() for _ in range(3))
    assert mf(v, q, m, config=config).tolist() == pytest.approx(ref_mf(v, q, m, **kw))


def test_percentile_product_rounds_down():
    # 0.29 * 100 is 28.999999999999996: 28 assets.
    got = mf(list(range(100)), [0] * 100, [0] * 100, config={"topPercentile": 0.29})
    assert (got > 0).sum() == 28
    assert got[72:].tolist() == [1 / 28] * 28


@pytest.mark.parametrize("top, n, expected", [
    (1.0, 4, [0.25] * 4),
    (2.0, 4, [0.25] * 4),     # every asset selected; the weights still sum to 1
    (1e300, 3, [1 / 3] * 3),  # k saturates instead of overflowing
    (0.0, 3, [0.0, 0.0, 1.0]),
    (-5.0, 3, [0.0, 0.0, 1.0]),
])
def test_top_percentile_extremes(top, n, expected):
    got = mf(list(range(n)), [1] * n, [1] * n, config={"topPercentile": top})
    assert got.tolist() == pytest.approx(expected)
    assert got.sum() == pytest.approx(1.0)


def test_constant_factors_keep_list_order():
    # 0.1 three times has a mean that is not exactly 0.1: still no score from it.
    assert mf([0.1] * 3, [0.1] * 3, [0.1] * 3).tolist() == [1.0, 0.0, 0.0]
    assert mf([0.1] * 3, [1, 2, 3], [0] * 3).tolist() == [0.0, 0.0, 1.0]
    assert mf([0.1, 0.1, 0.1, 0.1, 0.1], [0] * 5, [0] * 5, config={"topPercentile": 0.4}).tolist() == [
        0.5, 0.5, 0.0, 0.0, 0.0]


def test_equal_composites_at_cut_earlier_wins():
    assert mf([1, 2, 2, 0], [0] * 4, [0] * 4, config={"topPercentile": 0.25}).tolist() == [0, 1, 0, 0]


def test_single_asset_and_reordering():
    assert mf([5], [1], [2]).tolist() == [1.0]
    assert mf([3, 2, 1], [0] * 3, [0] * 3).tolist() == [1.0, 0.0, 0.0]


def test_rebalance_interval_has_no_effect():
    v, q, m = [1, 5, 2, 8, 3], [2, 2, 9, 1, 0], [4, 1, 1, 1, 7]
    base = mf(v, q, m).tolist()
    for r in (1, 1000):
        assert mf(v, q, m, config={"rebalanceInterval": r}).tolist() == base


@pytest.mark.parametrize("args, message", [
    (([], [], [], []), "value_factors must not be empty"),
    ((fp([1]), [], [], []), "quality_factors must not be empty"),
    ((fp([1]), fp([1]), [], []), "momentum_factors must not be empty"),
    ((fp([1]), fp([1]), fp([1]), []), "prices must not be empty"),
    ((fp([1, 2]), fp([1]), fp([1, 2]), bars(2)), "quality_factors has length 1, expected 2"),
    ((fp([1, 2]), fp([1, 2]), fp([1, 2, 3]), bars(2)), "momentum_factors has length 3, expected 2"),
    ((fp([1, 2]), fp([1, 2]), fp([1, 2]), bars(3)), "prices has length 3, expected 2"),
    ((fp([1]), fp([1]), fp([1]), bars(1), {"rebalanceInterval": -1}),
     "invalid config: invalid value: integer `-1`, expected u32"),
    ((fp([1]), fp([1]), fp([1]), bars(1), [20, 0.5]),
     "invalid config: invalid length 2, expected struct MultiFactorConfig with 5 elements"),
    ((fp([1]), fp([1]), fp([1]), bars(1), [20, 0.5, 1, 1, 1, 1]),
     "invalid config: invalid length 6, expected fewer elements in array"),
    ((fp([1]), fp([1]), fp([1]), bars(1), {"foo": 1}),
     "invalid config: unknown field `foo`, expected one of `rebalanceInterval`, `topPercentile`, "
     "`valueWeight`, `qualityWeight`, `momentumWeight`"),
    ((fp([1]), fp([1]), fp([1]), bars(1), 5), "invalid config: invalid type: integer `5`, expected struct MultiFactorConfig"),
    ((fp([1]), [{"symbol": "X", "date": 0.0}], fp([1]), bars(1)), "invalid quality_factors: missing field `value`"),
    ((fp([1]), [], [], [[0, 1]]), "invalid prices: invalid length 2, expected struct Bar with 6 elements"),
])
def test_multi_factor_errors(args, message):
    with pytest.raises(ValueError) as e:
        h.multi_factor_strategy(*args)
    assert str(e.value) == message


def test_length_checked_before_config():
    with pytest.raises(ValueError, match="prices has length 2, expected 1"):
        h.multi_factor_strategy(fp([1]), fp([1]), fp([1]), bars(2), {"foo": 1})


def test_argument_type_errors_carry_note():
    with pytest.raises(TypeError) as e:
        h.multi_factor_strategy(fp([1]), "abc", fp([1]), bars(1))
    assert "while processing 'quality_factors'" in getattr(e.value, "__notes__", [])


# ---- risk parity ----

def rp(rows, config=None):
    return h.risk_parity_strategy(np.asarray(rows, dtype=float), config)


def test_risk_parity_inverse_volatility():
    # returns alternating +-a have population volatility a
    def row(a, n=11):
        x = [100.0]
        for i in range(n - 1):
            x.append(x[-1] * (1 + (a if i % 2 == 0 else -a)))
        return x
    rows = [row(0.01), row(0.02)]
    got = rp(rows, {"volatilityPeriod": 10})
    v = [ref_vol(r, 10) for r in rows]
    assert got.tolist() == pytest.approx([(1 / v[0]) / (1 / v[0] + 1 / v[1]), (1 / v[1]) / (1 / v[0] + 1 / v[1])])
    assert got.tolist() == pytest.approx([2 / 3, 1 / 3], rel=1e-3)
    assert got.sum() == pytest.approx(1.0)


def test_risk_parity_default_needs_253_prices():
    rng = np.random.default_rng(3)
    rows = 100 + rng.normal(size=(3, 253)).cumsum(axis=1)
    assert rp(rows[:, 1:]).tolist() == [0.0, 0.0, 0.0]
    got = rp(rows)
    inv = [1 / ref_vol(list(r), 252) for r in rows]
    assert got.tolist() == pytest.approx([x / sum(inv) for x in inv])


def test_risk_parity_equal_returns_have_no_volatility():
    # returns of exactly 0.1 each: a constant-growth row is left out
    assert rp([[1000, 1100, 1210, 1331], [1, 2, 1, 2]], {"volatilityPeriod": 3}).tolist() == [0.0, 1.0]
    assert rp([[5, 5, 5, 5], [1, 2, 1, 2]], {"volatilityPeriod": 3}).tolist() == [0.0, 1.0]
    assert rp([[5, 5, 5, 5], [1000, 1100, 1210, 1331]], {"volatilityPeriod": 3}).tolist() == [0.0, 0.0]


def test_risk_parity_zero_price_and_nan():
    row = [0.0, 1.0, 2.0, 1.0, 3.0]
    got = rp([row, [1, 2, 1, 2, 1], [1, 2, np.nan, 2, 1]], {"volatilityPeriod": 4})
    inv = [1 / ref_vol(row, 4), 1 / ref_vol([1, 2, 1, 2, 1], 4)]
    assert got.tolist() == pytest.approx([inv[0] / sum(inv), inv[1] / sum(inv), 0.0])


@pytest.mark.parametrize("p", [0, 1, 4294967295])
def test_risk_parity_degenerate_periods(p):
    assert rp([[1, 2, 1, 3], [2, 1, 2, 1]], {"volatilityPeriod": p}).tolist() == [0.0, 0.0]


# ---- dual momentum ----

def dm(rows, config=None):
    return h.dual_momentum_strategy(np.asarray(rows, dtype=float), config)


@pytest.mark.parametrize("rows, k, expected", [
    ([[1, 2, 3], [1, 1, 4], [2, 2, 1]], 2, [0, 1, 0]),
    ([[1, 2, 3], [1, 1, 4]], 1, [0, 1, 0][:2]),
    ([[1, 2], [1, 2]], 1, [1, 0]),            # equal momenta: the earlier row
    ([[2, 2], [3, 1]], 1, [0, 0]),            # best momentum exactly 0
    ([[2, 1], [3, 1]], 1, [0, 0]),            # all negative
    ([[0, 9], [1, 2]], 1, [0, 1]),            # zero past price ignored
    ([[1, 2], [3, 4]], 0, [0, 0]),            # momentum 0 everywhere
    ([[1, 2], [3, 4]], 2, [0, 0]),            # rows too short
    ([[np.nan, 2], [1, 1.5]], 1, [0, 1]),     # NaN momentum never best
    ([[1, np.nan], [1, 0.5]], 1, [0, 0]),
    ([[np.nan, 1]], 1, [0]),
    ([[1, 2, 3]], 4294967295, [0]),
])
def test_dual_momentum(rows, k, expected):
    assert dm(rows, {"momentumPeriod": k}).tolist() == expected


def test_dual_momentum_default_253_columns():
    rows = np.ones((2, 253))
    rows[0, -1] = 1.5
    rows[1, -1] = 1.2
    assert dm(rows).tolist() == [1.0, 0.0]
    assert dm(rows[:, 1:]).tolist() == [0.0, 0.0]


# ---- both allocators: arguments ----

@pytest.mark.parametrize("fn", [h.risk_parity_strategy, h.dual_momentum_strategy])
def test_closes_layouts(fn):
    rng = np.random.default_rng(5)
    base = 10 + rng.random((3, 8))
    cfg = {"volatilityPeriod": 5} if fn is h.risk_parity_strategy else {"momentumPeriod": 5}
    want = fn(base, cfg).tolist()
    fortran = np.asfortranarray(base)
    strided = np.zeros((6, 16))
    strided[::2, ::2] = base
    swapped = base.astype(">f8")
    for variant in (fortran, strided[::2, ::2], swapped, base.astype(np.float32).astype(float), base.tolist()):
        assert fn(variant, cfg).tolist() == pytest.approx(want)
    assert fn(np.array([[1, 2, 3]], dtype=np.int64), None).shape == (1,)
    assert fn(np.zeros((3, 0))).tolist() == [0.0, 0.0, 0.0]


@pytest.mark.parametrize("fn, name, keys", [
    (h.risk_parity_strategy, "RiskParityConfig", "`volatilityPeriod` or `riskTarget`"),
    (h.dual_momentum_strategy, "DualMomentumConfig", "`momentumPeriod` or `riskFreeRate`"),
])
def test_allocator_errors(fn, name, keys):
    def fails(args, message, exc=ValueError):
        with pytest.raises(exc) as e:
            fn(*args)
        assert str(e.value) == message
    fails((np.zeros((0, 4)), {"foo": 1}), "closes must not be empty")
    fails(([[1, 2]], {"foo": 1}), "invalid config: unknown field `foo`, expected " + keys)
    fails(([[1, 2]], [1]), f"invalid config: invalid length 1, expected struct {name} with 2 elements")
    fails(([[1, 2]], [1, 2, 3]), "invalid config: invalid length 3, expected fewer elements in array")
    fails(([[1, 2]], "x"), f'invalid config: invalid type: string "x", expected struct {name}')
    fails(([[1, 2]], [1, "a"]), 'invalid config: invalid type: string "a", expected f64')
    fails(([[1, 2]], [-1, None]), "invalid config: invalid value: integer `-1`, expected u32")
    with pytest.raises(Exception) as e:
        fn(np.array([1.0, 2.0]))
    assert "while processing 'closes'" in getattr(e.value, "__notes__", [])


@pytest.mark.parametrize("fn, extra", [
    (h.risk_parity_strategy, {"riskTarget": 5.0, "volatilityPeriod": 3}),
    (h.dual_momentum_strategy, {"riskFreeRate": -1, "momentumPeriod": 3}),
])
def test_unused_parameters(fn, extra):
    rows = [[1, 2, 1.5, 3, 2.5], [2, 1, 2, 2.2, 2.4]]
    base = {k: v for k, v in extra.items() if k.endswith("Period")}
    assert fn(rows, extra).tolist() == fn(rows, base).tolist()


# ---- records ----

BOUND = ("max", "min", "param_name", "step")


@pytest.mark.parametrize("name, meta, params, bounds", [
    ("multi_factor_strategy",
     ("multi-factor-portfolio", "Multi-Factor Portfolio Strategy",
      "Z-score normalizes value/quality/momentum factors, composites with weights, selects top percentile, "
      "equal-weight allocation"),
     {"momentumWeight": 1.0, "qualityWeight": 1.0, "rebalanceInterval": 20, "topPercentile": 0.2, "valueWeight": 1.0},
     [("topPercentile", 0.05, 0.5, 0.05), ("valueWeight", 0.0, 3.0, 0.5), ("qualityWeight", 0.0, 3.0, 0.5),
      ("momentumWeight", 0.0, 3.0, 0.5)]),
    ("risk_parity_strategy",
     ("risk-parity", "Risk Parity Portfolio Strategy",
      "Allocates weights inversely proportional to each asset's historical volatility"),
     {"riskTarget": 0.1, "volatilityPeriod": 252},
     [("volatilityPeriod", 10.0, 500.0, 10.0), ("riskTarget", 0.02, 0.3, 0.01)]),
    ("dual_momentum_strategy",
     ("dual-momentum", "Dual Momentum Strategy",
      "Allocates 100% to the best performing asset with positive absolute momentum"),
     {"momentumPeriod": 252, "riskFreeRate": 0.02},
     [("momentumPeriod", 20.0, 500.0, 10.0)]),
])
def test_records(name, meta, params, bounds):
    m = h.strategy_metadata(name)
    assert list(m) == ["category", "default_timeframes", "description", "id", "name"]
    assert (m["id"], m["name"], m["description"]) == meta
    assert m["category"] == "hexlorin" and m["default_timeframes"] == ["1d", "1w"]
    d = h.strategy_defaults(name)
    assert list(d) == ["optimization_bounds", "params"]
    assert list(d["params"]) == sorted(params) and d["params"] == params
    assert [type(v) for v in d["params"].values()] == [type(params[k]) for k in sorted(params)]
    got = [tuple(b[k] for k in ("param_name", "min", "max", "step")) for b in d["optimization_bounds"]]
    assert got == bounds
    assert all(list(b) == list(BOUND) and all(type(b[k]) is float for k in ("min", "max", "step"))
               for b in d["optimization_bounds"])
