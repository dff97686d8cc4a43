"""Parabolic SAR, against a plain stop-and-reverse loop, bit for bit, signed zeros and NaN
included."""
import math

import numpy as np
import pytest

import hexlorin
from checks import close_enough as same, raises
from samples import ohlc_bars as bars

NAN = float("nan")


# ---------------------------------------------------------------- parabolic SAR

def psar_ref(h, l, c, step=0.02, limit=0.2):
    def mx(a, b):
        return b if math.isnan(a) else (a if math.isnan(b) else max(a, b))

    def mn(a, b):
        return b if math.isnan(a) else (a if math.isnan(b) else min(a, b))

    trends, sars = [-1], [h[0]]
    ep, af = l[0], step
    for i in range(1, len(h)):
        sar = sars[-1] - (sars[-1] - ep) * af
        if trends[-1] == -1:
            sar = mx(sar, h[i - 1])
            if i >= 2:
                sar = mx(sar, h[i - 2])
            if h[i] >= sar:
                sar = ep
        else:
            sar = mn(sar, l[i - 1])
            if i >= 2:
                sar = mn(sar, l[i - 2])
            if sar >= l[i]:
                sar = ep
        trend = -1 if sar > c[i] else 1
        new_ep = mn(ep, l[i]) if trend == -1 else mx(ep, h[i])
        if trend != trends[-1]:
            af = step
        elif not new_ep == ep and limit > af:
            af += step
        ep = new_ep
        trends.append(trend)
        sars.append(sar)
    return {"psar_result": sars, "trends": trends}


@pytest.mark.parametrize("config, step, limit", [(None, 0.02, 0.2), ({"step": 0.05, "max": 0.3}, 0.05, 0.3),
                                                 ([0.0, None], 0.0, 0.2), ({"max": 0.1}, 0.02, 0.1)])
def test_parabolic_sar_matches_stop_and_reverse_loop(config, step, limit):
    _, h, l, c = bars(200, 9)
    h[50], l[51], c[52] = NAN, NAN, NAN
    got = hexlorin.parabolic_sar(h, l, c, config)
    assert list(got) == ["psar_result", "trends"]
    expected = psar_ref(list(h), list(l), list(c), step, limit)
    same(got["psar_result"], expected["psar_result"])
    same(got["trends"], expected["trends"], rtol=0)


def test_parabolic_sar_ties_signed_zeros_and_nans_bit_for_bit():
    # Whole-number prices around zero (many equal highs and lows, +0.0 and -0.0 among them)
    # and NaNs: the stop must keep the first of equal candidates and pass over NaN exactly as a
    # step-by-step loop with the comparisons `b > a ? b : a` does.
    def mx(a, b):
        return b if math.isnan(a) else (b if b > a else a)

    def mn(a, b):
        return b if math.isnan(a) else (b if b < a else a)

    rng = np.random.default_rng(17)
    c = np.round(np.cumsum(rng.normal(0, 1, 300)) / 4)
    h, l = c + np.round(rng.random(300)), c - np.round(rng.random(300))
    for a in (h, l, c):
        a[a == 0] = rng.choice([0.0, -0.0], size=int((a == 0).sum()))
        a[rng.integers(0, 300, 6)] = NAN
    trends, stops = [-1], [h[0]]
    ep, af = l[0], 0.02
    for i in range(1, 300):
        sar = stops[-1] - (stops[-1] - ep) * af
        if trends[-1] == -1:
            sar = mx(sar, h[i - 1])
            sar = mx(sar, h[i - 2]) if i >= 2 else sar
            sar = ep if h[i] >= sar else sar
        else:
            sar = mn(sar, l[i - 1])
            sar = mn(sar, l[i - 2]) if i >= 2 else sar
            sar = ep if sar >= l[i] else sar
        trend = -1 if sar > c[i] else 1
        new_ep = mn(ep, l[i]) if trend == -1 else mx(ep, h[i])
        af = 0.02 if trend != trends[-1] else (af + 0.02 if not new_ep == ep and 0.2 > af else af)
        ep = new_ep
        trends.append(trend)
        stops.append(sar)
    got = hexlorin.parabolic_sar(h, l, c)
    expected = np.array(stops)
    assert np.array_equal(got["psar_result"], expected, equal_nan=True)
    assert np.array_equal(np.signbit(got["psar_result"]), np.signbit(expected))
    assert got["trends"].tolist() == trends


def test_parabolic_sar_worked_examples():
    got = hexlorin.parabolic_sar([10, 11, 12, 13], [9, 10, 11, 12], [9.5, 10.5, 11.5, 12.5])
    same(got["psar_result"], [10, 9, 9, 9.12])
    same(got["trends"], [-1, 1, 1, 1], rtol=0)
    got = hexlorin.parabolic_sar([10, 9, 8, 7], [9, 8, 7, 6], [9.5, 8.5, 7.5, 6.5])
    same(got["psar_result"], [10, 10, 10, 9.82])
    same(got["trends"], [-1, -1, -1, -1], rtol=0)
    got = hexlorin.parabolic_sar([3.0], [2.0], [2.5])
    assert list(got["psar_result"]) == [3.0] and list(got["trends"]) == [-1.0]


@pytest.mark.parametrize("config, text", [
    ([0.02], "invalid config: invalid length 1, expected struct PSARConfig with 2 elements"),
    ({"acceleration": 1}, "invalid config: unknown field `acceleration`, expected `step` or `max`"),
    ({"step": "x"}, 'invalid config: invalid type: string "x", expected f64'),
])
def test_parabolic_sar_config_failures(config, text):
    raises(ValueError, text, hexlorin.parabolic_sar, [1.0], [1.0], [1.0], config)
