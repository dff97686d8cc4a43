"""The ten-year dividend record, against a plain loop written here."""
import random

import pytest

from factor_points import filing, points


# ---- ten-year dividend record ---------------------------------------------------------------


def dividend_record(filings):
    """Plain loop: per symbol, the latest 40 filings by filing date (ties: later input is later)."""
    out = []
    for symbol in dict.fromkeys(f["symbol"] for f in filings):
        group = sorted((f for f in filings if f["symbol"] == symbol), key=lambda f: f["filing_date"])
        latest = group[-40:]
        ok = all((f["data"].get("dividends_per_share") or 0) > 0 for f in latest)
        out.append((float(group[-1]["filing_date"]), symbol, 1.0 if ok else 0.0))
    return out


def dividend_filings(symbol, values, start=0):
    return [filing({"dividends_per_share": v} if v is not None else {}, symbol=symbol, filing_date=start + i)
            for i, v in enumerate(values)]


@pytest.mark.parametrize("values, value", [
    ([0.5], 1.0),
    ([None] * 3 + [0] * 2 + [1.0] * 40, 1.0),
    ([None] * 3 + [0] * 2 + [1.0] * 39 + [0], 0.0),
    ([1.0] * 5 + [None] + [1.0] * 39, 0.0),
    ([1.0] * 39, 1.0),
    ([1.0] * 20 + [-1.0] + [1.0] * 18, 0.0),
])
def test_dividend_record_window(values, value):
    filings = dividend_filings("D", values, start=100)
    shuffled = filings[:]
    random.Random(1).shuffle(shuffled)
    want = [(float(100 + len(values) - 1), "D", value)]
    assert points("dividend_positive_10_years", filings) == want
    assert points("dividend_positive_10_years", shuffled) == want


def test_dividend_record_groups_ties_and_order():
    # Equal filing dates: the later in the input is the later filing, so of two filings at the
    # oldest date only the later one falls in the window of 40.
    recent = dividend_filings("T", [1.0] * 39, start=1)
    bare, paid = filing({}, symbol="T", filing_date=0), filing({"dividends_per_share": 1}, symbol="T", filing_date=0)
    assert points("dividend_positive_10_years", [bare, paid] + recent) == [(39.0, "T", 1.0)]
    assert points("dividend_positive_10_years", recent + [paid, bare]) == [(39.0, "T", 0.0)]
    rng = random.Random(3)
    symbols = ["b", "B", "a", " a", "c"]
    filings = [filing({"dividends_per_share": rng.choice([None, -1, 0, 1, 2, 2, 2, 2])},
                      symbol=rng.choice(symbols), filing_date=rng.randint(0, 60)) for _ in range(400)]
    want = dividend_record(filings)
    # Symbols in order of first appearance, the same on every call.
    assert [s for _, s, _ in want] == list(dict.fromkeys(f["symbol"] for f in filings))
    for _ in range(3):
        assert points("dividend_positive_10_years", filings) == want
