"""Volume-weighted moving average, against running sums of price times volume and of volume."""
import pytest

import hexlorin
import reference
from checks import assert_exact

sma_ref, ema_ref, wma_ref, moving_sum_ref = reference.sma, reference.ema, reference.wma, reference.moving_sum


def vwma_ref(closes, volumes, p=20):
    num = moving_sum_ref([c * w for c, w in zip(closes, volumes)], p)
    den = moving_sum_ref(volumes, p)
    out = []
    for i in range(len(closes)):
        window = volumes[max(0, i - p + 1):i + 1] if p else []
        all_zero = not any(window)  # no running-sum residue stands in for a zero volume sum
        out.append(0.0 if all_zero or den[i] == 0 else num[i] / den[i])
    return out


@pytest.mark.parametrize("p", [0, 1, 2, 5, 20, 149, 150, 400])
def test_vwma_matches_definition(bars, p):
    closes, _, volumes = bars
    assert_exact(hexlorin.vwma(closes, volumes, p), vwma_ref(closes.tolist(), volumes.tolist(), p))


def test_vwma_default_period(bars):
    closes, _, volumes = bars
    assert_exact(hexlorin.vwma(closes, volumes), vwma_ref(closes.tolist(), volumes.tolist(), 20))


def test_vwma_zero_volume_windows_after_fractional_volumes():
    closes = [10.6, 10.5, 10.8, 10.5, 10.6, 9.7]
    volumes = [1, 1, 0.2, 0, 0, 0]
    got = hexlorin.vwma(closes, volumes, 2)
    assert got[4] == 0.0 and got[5] == 0.0
    assert_exact(got, vwma_ref(closes, volumes, 2))


@pytest.mark.parametrize("closes,volumes,p,expected", [
    ([1.0, 2.0, 3.0], [0.0, 0.0, 0.0], 2, [0.0, 0.0, 0.0]),
    ([1.0, 2.0, 3.0], [1.0, 2.0, 3.0], 0, [0.0, 0.0, 0.0]),
    ([4.0, 2.0, 3.0], [2.0, 0.0, 5.0], 1, [4.0, 0.0, 3.0]),
    ([4.0, 2.0, 3.0, 7.0], [2.0, -2.0, 1.0, 1.0], 2, [4.0, 0.0, 1.0, 5.0]),
    ([4.0, 2.0, 3.0], [1.0, 1.0, 1.0], 9, [4.0, 3.0, 3.0]),
])
def test_vwma_small_cases(closes, volumes, p, expected):
    assert hexlorin.vwma(closes, volumes, p).tolist() == expected


def test_vwma_overflow_of_finite_input_is_no_failure():
    closes, volumes = [1e308, 1e308, 1.0, 2.0], [10.0, 10.0, 1.0, 1.0]
    assert_exact(hexlorin.vwma(closes, volumes, 2), vwma_ref(closes, volumes, 2))
