"""The accumulation/distribution strategy against a plain loop written from its rule.

Registry rows, defaults records and configuration messages of all twelve are in test_volume.py."""
import pytest

from volume_strategies import bars, error_text, run


def ad_line(h, l, c, v):
    total, out = 0.0, []
    for i in range(len(c)):
        rng = h[i] - l[i]
        m = ((c[i] - l[i]) - (h[i] - c[i])) / rng if abs(rng) > 1e-10 else 0.0
        total = total + m * v[i]
        out.append(total)
    return out


def ad_signals(d, p=20):
    ad = ad_line(d["highs"], d["lows"], d["closes"], d["volumes"])
    c = d["closes"]
    out = []
    for i in range(len(c)):
        if i < p:
            out.append(0)
            continue
        line, price = ad[i] > ad[i - p], c[i] > c[i - p]
        out.append(1 if line and price else -1 if line != price else 0)
    return out


@pytest.mark.parametrize("seed, period", [(1, None), (2, 5), (3, 50), (4, 13)])
def test_accumulation_distribution_follows_its_rule(seed, period):
    d = bars(300, seed)
    config = None if period is None else {"period": period}
    out = run("accumulation_distribution", d, config).tolist()
    assert out == ad_signals(d, period or 20)
    assert {1, -1} <= set(out)


def test_accumulation_distribution_cases():
    # 21 bars: only bar 20 can signal; 20 bars are too few.
    d = bars(21, 5)
    assert run("accumulation_distribution", d).tolist()[:20] == [0] * 20
    assert error_text("accumulation_distribution", bars(20, 5)) == \
        "Insufficient data: Insufficient data for Accumulation/Distribution strategy"
    # Closes only: the line stays 0, so a rising price is a divergence and nothing buys.
    closes = [10.0, 11, 9, 12, 12, 8, 13, 11]
    assert run("accumulation_distribution", {"closes": closes}, {"period": 5}).tolist() == \
        [0, 0, 0, 0, 0, 0, -1, -1]
    # Line and price both falling: 0; line flat and price rising: -1.
    both_down = {"closes": [10.0, 10, 10, 10, 10, 9.0], "highs": [10.0] * 6, "lows": [9.0] * 6,
                 "volumes": [5.0, 0, 0, 0, 0, 1.0]}
    # AD 5, 5, 5, 5, 5, 4 and closes 10 to 9: neither rises.
    assert run("accumulation_distribution", both_down, {"period": 5}).tolist()[5] == 0
    flat_line_rising_price = {"closes": [10.0] * 5 + [11.0], "volumes": [1.0] * 6}
    assert run("accumulation_distribution", flat_line_rising_price, {"period": 5}).tolist()[5] == -1
