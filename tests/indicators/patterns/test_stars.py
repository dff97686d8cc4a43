"""Morning and evening stars on hand-built candles."""
import hexlorin


def test_stars_cases():
    # Bearish 110 -> 100 with high 111; star body above the high; bullish third candle.
    o, h, l, c = [110.0, 112.0, 112.0], [111.0, 117.0, 117.0], [99.0, 111.5, 111.0], [100.0, 116.0, 116.0]
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]  # star body 4 not below 3
    c[1] = 112.5  # body 0.5
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 1.0]
    # A star body of exactly 0.3 of the first body is no star.
    o[1], c[1] = 112.0, 115.0
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]
    assert hexlorin.stars(o, h, l, c, 0.31, None).tolist() == [0.0, 0.0, 1.0]
    # A star wholly below the first close is not a morning star.
    o[1], c[1] = 95.0, 95.5
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]
    # Within the gap tolerance: high 100, star body 99.95 to 99.97 counts as above it.
    o, h, l, c = [100.0, 99.95, 99.0], [100.0, 100.0, 101.0], [90.0, 99.9, 98.9], [90.0, 99.97, 100.0]
    assert hexlorin.stars(o, h, l, c, None, 0.001).tolist() == [0.0, 0.0, 1.0]
    assert hexlorin.stars(o, h, l, c, None, 0.0).tolist() == [0.0, 0.0, 0.0]


def test_evening_star_sits_below_the_first_low():
    o, h, l, c = [100.0, 98.0, 98.5], [111.0, 98.6, 99.0], [99.0, 97.5, 90.0], [110.0, 98.2, 92.0]
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, -1.0]
    o[1], c[1] = 105.0, 105.2  # a star inside the first candle's range
    assert hexlorin.stars(o, h, l, c, None, None).tolist() == [0.0, 0.0, 0.0]
