"""Alternative-data factors: on-chain metrics, prediction markets, earnings surprises and rating
momentum, worked by hand; groups (markets) come in order of first appearance."""
import math

import pytest

from factor_points import DAY, U32_MAX, filing, points, stable


# ---- on-chain metrics ------------------------------------------------------------------------

def chain(time, metric, value):
    return {"time": time, "metric": metric, "value": value}


def test_paired_ratios():
    data = [chain(3000, "transactionVolume", 0), chain(3000, "marketCap", 7),
            chain(2000, "marketCap", 400), chain(2000, "marketCap", 600), chain(2000, "transactionVolume", 100),
            chain(1000.4, "marketCap", 500), chain(1000.9, "transactionVolume", 100),
            chain(-5.7, "marketCap", 0), chain(-5.2, "transactionVolume", 2),
            chain(4000, "marketCap", 1), chain(4000, "MarketCap", 9)]
    assert stable("nvt_ratio", data) == [(-5.0, "", 0.0), (1000.0, "", 5.0), (2000.0, "", 6.0)]
    assert points("nvt_ratio", [chain(1000, "marketCap", 500)]) == []
    staked = [chain(1, "stakedSupply", 30), chain(1, "totalSupply", 100), chain(2, "stakedsupply", 1),
              chain(2, "totalSupply", 5)]
    assert points("staking_ratio", staked) == [(1.0, "", 0.3)]


def test_time_key_saturates():
    data = [chain(1e300, "marketCap", 4), chain(1e301, "transactionVolume", 2),
            chain(-1e300, "marketCap", 9), chain(-1e299, "transactionVolume", 3)]
    assert points("nvt_ratio", data) == [(-2.0 ** 63, "", 3.0), (2.0 ** 63, "", 2.0)]


def test_active_address_growth():
    two = [chain(10 * DAY, "activeAddresses", 120), chain(0, "activeAddresses", 100)]
    assert stable("active_address_growth", two) == [(10 * DAY, "", pytest.approx(0.2))]
    assert points("active_address_growth", two, 5) == []
    assert points("active_address_growth", two, period=math.inf) == [(10 * DAY, "", pytest.approx(0.2))]
    assert points("active_address_growth", two[:1]) == []
    days = [chain(d * DAY, "activeAddresses", v) for d, v in [(60, 50), (0, 100), (20, 150)]]
    assert points("active_address_growth", days) == [(20 * DAY, "", 0.5)]
    zero = [chain(0, "activeAddresses", 0), chain(1, "activeAddresses", 5), chain(2, "activeAddresses", 10)]
    assert points("active_address_growth", zero, 0.0) == []
    assert points("active_address_growth", zero) == [(2.0, "", 1.0)]


def test_exchange_flow_momentum():
    data = [chain(2 * DAY, "exchangeNetflow", -25), chain(DAY, "exchangeNetflow", -50),
            chain(3 * DAY, "exchangeNetflow", 0), chain(4 * DAY, "exchangeNetflow", 10),
            chain(4 * DAY, "activeAddresses", 10)]
    assert stable("exchange_flow_momentum", data) == [(2 * DAY, "", 0.5), (3 * DAY, "", 1.0)]
    assert points("exchange_flow_momentum", data, -1) == []
    assert points("exchange_flow_momentum", data, math.nan) == []
    same = [chain(5, "exchangeNetflow", 2), chain(5, "exchangeNetflow", 3)]
    assert points("exchange_flow_momentum", same, 0) == [(5.0, "", 0.5)]
    far = [chain(0, "exchangeNetflow", 1), chain(31 * DAY, "exchangeNetflow", 2)]
    assert points("exchange_flow_momentum", far) == [] and points("exchange_flow_momentum", far, None) == []
    assert points("exchange_flow_momentum", far, 31) == [(31 * DAY, "", 1.0)]


# ---- prediction markets ----------------------------------------------------------------------

def quote(time, market, price):
    return {"time": time, "market_id": market, "price": price, "volume": 1.0}


def test_prediction_market_odds():
    data = [quote(3, "m", 0.3), quote(1, "n", 0.9), quote(1, "m", 0.1), quote(2, "m", 0.2), quote(1, "M", 0.0)]
    assert stable("prediction_market_odds", data) == [(1.0, "", 0.1), (2.0, "", 0.2), (3.0, "", 0.3),
                                                      (1.0, "", 0.9), (1.0, "", 0.0)]


@pytest.mark.parametrize("period, want", [
    (None, [(2.0, "", 0.5), (3.0, "", -0.5)]),
    (1, [(2.0, "", 0.5), (3.0, "", -0.5)]),
    (2, [(3.0, "", -0.25)]),
    (3, []),
    (U32_MAX, []),
    (0, [(1.0, "", 0.0), (2.0, "", 0.0), (3.0, "", 0.0)]),
])
def test_odds_momentum(period, want):
    data = [quote(3, "m", 0.375), quote(1, "m", 0.5), quote(2, "m", 0.75)]
    assert stable("odds_momentum", data, period) == want


def test_odds_momentum_markets_and_zero_prices():
    data = [quote(1, "a", 0.0), quote(5, "b", 0.4), quote(2, "a", 0.5), quote(3, "a", 0.25), quote(6, "b", 0.2)]
    assert stable("odds_momentum", data) == [(3.0, "", -0.5), (6.0, "", -0.5)]


# ---- earnings and ratings --------------------------------------------------------------------

def test_earnings_surprise():
    def report(date, sym, actual, est):
        return {"date": date, "symbol": sym, "eps_actual": actual, "eps_estimated": est}
    reports = [report(5, "B", 1.5, 1.0), report(1, "A", 0.5, -1.0), report(3, "A", 1.0, 0.0), report(5, "B", 1.5, 1.0)]
    assert stable("earnings_surprise", reports) == [(5.0, "B", 0.5), (1.0, "A", 1.5), (5.0, "B", 0.5)]


def test_analyst_rating_momentum():
    fs = [filing({"rating": r} if r is not None else {}, symbol="R", filing_date=float(i))
          for i, r in enumerate([3.0, 4.0, None, 5.0])]
    assert stable("analyst_rating_momentum", fs, 2) == [(3.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs[::-1], period=2) == [(3.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs, 1) == [(1.0, "R", 1.0)]
    assert points("analyst_rating_momentum", fs, 0) == []
    assert points("analyst_rating_momentum", fs, U32_MAX) == []
    many = [filing({"rating": float(i % 3)}, symbol="M", filing_date=float(i)) for i in range(91)]
    assert points("analyst_rating_momentum", many[:90]) == []
    assert points("analyst_rating_momentum", many) == [(90.0, "M", 0.0 - 90.0 / 90.0)]
    assert points("analyst_rating_momentum", many, None) == points("analyst_rating_momentum", many)


def test_rating_window_without_ratings():
    fs = [filing({}, symbol="R", filing_date=0.0), filing({"rating": 2.0}, symbol="R", filing_date=1.0),
          filing({"rating": 1.0}, symbol="Q", filing_date=0.0), filing({"rating": 4.0}, symbol="Q", filing_date=1.0)]
    assert stable("analyst_rating_momentum", fs, 1) == [(1.0, "Q", 3.0)]
