"""A short tour: a few moving averages over a random-walk price series."""
import numpy as np

import hexlorin

rng = np.random.default_rng(7)
closes = 100.0 + np.cumsum(rng.normal(0.0, 1.0, 30))

print("last close      ", round(float(closes[-1]), 4))
print("sma(10)         ", round(float(hexlorin.sma(closes, 10)[-1]), 4))
print("ema(10)         ", round(float(hexlorin.ema(closes, 10)[-1]), 4))
print("wma(10)         ", round(float(hexlorin.wma(closes, 10)[-1]), 4))
print("10-bar high/low ", float(hexlorin.moving_max(closes, 10)[-1]), float(hexlorin.moving_min(closes, 10)[-1]))
print("efficiency ratio", round(float(hexlorin.kaufman_efficiency_ratio(closes, 10)[-1]), 4))
highs, lows = closes + 0.5, closes - 0.5
adx = hexlorin.adx(highs, lows, closes, {"period": 14})
print("adx(14)         ", round(float(adx["adx"][-1]), 4))
print("rsi(14)         ", round(float(hexlorin.rsi(closes, {"period": 14})[-1]), 4))
bands = hexlorin.bollinger_bands(closes, {"period": 20})
print("bollinger(20)   ", [round(float(bands[k][-1]), 4) for k in ("lower", "middle", "upper")])
print("macd crossover  ", hexlorin.run_strategy("macd", {"closes": np.r_[closes, closes[::-1]]}))
print("buy and hold    ", hexlorin.run_strategy("buy_and_hold", {"closes": closes})[:5], "...")
print(len(hexlorin.get_indicator_registry()["indicators"]), "indicators registered;",
      len(hexlorin.__all__), "functions in the module")
