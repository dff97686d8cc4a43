"""The RSI strategies (rsi, rsi2): the first possible signal, configuration messages and array
configurations.

The tables across the momentum strategies (failures, records, defaults, registry) are in
test_momentum.py."""
import pytest

import hexlorin
from momentum_strategies import fails, hlc, leaving, run, series


def test_rsi_first_possible_signal_and_one_signal_per_crossing():
    # the RSI's first value is at bar 13, so with 15 closes only bar 14 can signal
    closes = [100.0 - i for i in range(13)] + [50.0, 70.0]
    line = hexlorin.rsi(closes, {"period": 14})
    assert line[13] <= 30 < line[14]
    assert run("rsi", {"closes": closes}) == [0] * 14 + [1]
    # a fall and a steady rise through oversold: exactly one buy, on the crossing bar
    closes = [100.0 - i for i in range(30)] + [70.0 + 2 * i for i in range(30)]
    signals = run("rsi", {"closes": closes})
    assert signals == leaving(hexlorin.rsi(closes, {"period": 14}), 30.0, 70.0)
    assert signals.count(1) == 1 and signals.count(-1) == 0


@pytest.mark.parametrize("config, message", [
    ({"Period": 14}, "unknown field `Period`, expected one of `period`, `oversold`, `overbought`"),
    ({"period": 14.0}, "invalid type: floating point `14.0`, expected u32"),
    ({"period": -1}, "invalid value: integer `-1`, expected u32"),
    ({"oversold": "30"}, 'invalid type: string "30", expected f64'),
    ({"aaa": 1, "period": -1}, "unknown field `aaa`, expected one of `period`, `oversold`, `overbought`"),
    ({"period": -1, "zzz": 1}, "invalid value: integer `-1`, expected u32"),
    ([14, 30, 70, 1], "invalid length 4, expected fewer elements in array"),
    ([14.5, 30, 70, 1], "invalid type: floating point `14.5`, expected u32"),
])
def test_rsi_configuration_messages(config, message):
    fails("rsi", series(30), config, "Config error: Invalid config for RSIConfig: " + message)


def test_array_configurations_follow_declared_order():
    d = hlc(200, 9)
    assert run("rsi", d, [3, 40, 60]) == run("rsi", d, {"period": 3, "oversold": 40.0, "overbought": 60.0})
    assert run("rsi2", d, [3, 60, 40]) == run("rsi", d, [3, 40, 60])
    assert run("rsi", d, {"period": 3, "oversold": 40, "overbought": 60}) == run("rsi", d, [3, 40.0, 60.0])
