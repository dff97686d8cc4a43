"""run_strategy: input reading, configuration, lookup and the buy-and-hold strategy."""
import math

import numpy as np
import pytest

import hexlorin

CONFIG_ERROR = "Config error: Invalid config for BuyAndHoldConfig: "


def run(input_, config=None, id_="buy_and_hold"):
    return hexlorin.run_strategy(id_, input_, config)


def raises(exc, call):
    with pytest.raises(exc) as info:
        call()
    return info.value


@pytest.mark.parametrize("n", [1, 2, 5, 40])
def test_buy_and_hold_buys_on_the_first_bar_only(n):
    signals = run({"closes": list(range(n))})
    assert signals.dtype == np.int8 and signals.ndim == 1 and signals.flags.c_contiguous
    assert signals.tolist() == [1] + [0] * (n - 1)


def test_buy_and_hold_reads_only_the_length_of_closes():
    signals = run({"closes": np.array([3.5, -1.0, 0.0]), "highs": [], "opens": [1.0], "volumes": None,
                   "timestamps": [1, 2, 3], "anything": {"nested": [1, "x"]}})
    assert signals.tolist() == [1, 0, 0]


def test_empty_closes_fail_validation():
    assert str(raises(ValueError, lambda: run({"closes": []}))) == "Validation error: Input arrays cannot be empty"


@pytest.mark.parametrize("config", [None, {}, [], ()])
def test_accepted_configurations(config):
    assert run({"closes": [1, 2]}, config).tolist() == [1, 0]


@pytest.mark.parametrize(
    "config, message",
    [
        ({"period": 14}, "unknown field `period`, there are no fields"),
        ({"ignored": None}, "unknown field `ignored`, there are no fields"),
        ({"fast_period": 1}, "unknown field `fastPeriod`, there are no fields"),
        ([1], "invalid length 1, expected fewer elements in array"),
        ([None, None], "invalid length 2, expected fewer elements in array"),
        (5, "invalid type: integer `5`, expected struct BuyAndHoldConfig"),
        (-5, "invalid type: integer `-5`, expected struct BuyAndHoldConfig"),
        (1.5, "invalid type: floating point `1.5`, expected struct BuyAndHoldConfig"),
        (True, "invalid type: boolean `true`, expected struct BuyAndHoldConfig"),
        ("x", 'invalid type: string "x", expected struct BuyAndHoldConfig'),
        (math.nan, "invalid type: null, expected struct BuyAndHoldConfig"),
    ],
)
def test_configuration_errors(config, message):
    assert str(raises(ValueError, lambda: run({"closes": [1]}, config))) == CONFIG_ERROR + message


def test_configuration_error_wins_over_empty_input():
    assert str(raises(ValueError, lambda: run({"closes": []}, {"period": 1}))).startswith(CONFIG_ERROR)


@pytest.mark.parametrize(
    "input_, message",
    [
        ({}, "input.closes is required"),
        ({"closes": None}, "input.closes is required"),
        ({"closes": 3}, "input.closes is required"),
        ({"closes": "123"}, "input.closes is required"),
        ({"closes": {"a": 1}}, "input.closes is required"),
        ([1, 2], "input must be a dict"),
        ("closes", "input must be a dict"),
        (None, "input must be a dict"),
        ({"closes": [1, "2"]}, "closes must be an array of numbers"),
        ({"closes": [1, True]}, "closes must be an array of numbers"),
        ({"closes": [1, None]}, "closes must be an array of numbers"),
        ({"closes": [1, math.nan]}, "closes must be an array of numbers"),
        ({"closes": [1, -math.inf]}, "closes must be an array of numbers"),
        ({"closes": [[1]]}, "closes must be an array of numbers"),
        ({"closes": [1], "opens": 3, "highs": "x"}, "opens must be an array of numbers"),
        ({"closes": [1], "highs": [1, "x"]}, "highs must be an array of numbers"),
        ({"closes": [1], "lows": {}}, "lows must be an array of numbers"),
        ({"closes": [1], "volumes": [math.nan]}, "volumes must be an array of numbers"),
        ({"closes": [1], "timestamps": "2024"}, "timestamps must be an array of numbers"),
    ],
)
def test_input_errors(input_, message):
    error = raises(ValueError, lambda: run(input_))
    assert str(error) == message
    assert not getattr(error, "__notes__", None)


def test_input_is_read_before_the_id_is_looked_up():
    assert str(raises(ValueError, lambda: run({}, id_="no_such_strategy"))) == "input.closes is required"
    assert str(raises(ValueError, lambda: run({"closes": [1]}, id_="no_such_strategy"))) == (
        "Unknown strategy: no_such_strategy")


@pytest.mark.parametrize("id_", ["Buy_and_hold", "buy_and_hold ", " buy_and_hold", "bb", ""])
def test_ids_match_exactly(id_):
    assert str(raises(ValueError, lambda: run({"closes": [1]}, id_=id_))) == "Unknown strategy: " + id_


def test_unconvertible_values():
    # a value under an ignored key must still convert; the input's failure carries no note
    error = raises(ValueError, lambda: run({"closes": [1], "other": object()}))
    assert not getattr(error, "__notes__", None)
    # the configuration is converted first, and its failure names the argument
    error = raises(ValueError, lambda: run([], object()))
    assert error.__notes__ == ["while processing 'config'"]
    error = raises(TypeError, lambda: hexlorin.run_strategy(5, {"closes": [1]}))
    assert error.__notes__ == ["while processing 'id'"]


def test_binding():
    assert hexlorin.run_strategy.__text_signature__ == "(id, input, config=None)"
    assert hexlorin.run_strategy.__doc__
    assert hexlorin.run_strategy(input={"closes": [1.0]}, id="buy_and_hold", config=None).tolist() == [1]
    for call in (lambda: hexlorin.run_strategy("buy_and_hold"),
                 lambda: hexlorin.run_strategy("buy_and_hold", {"closes": [1]}, None, 1),
                 lambda: hexlorin.run_strategy("buy_and_hold", {"closes": [1]}, cfg=None)):
        raises(TypeError, call)


def test_every_registered_strategy_is_runnable():
    for id_ in hexlorin.get_strategy_registry()["strategies"]:
        try:
            hexlorin.run_strategy(id_, {"closes": [1.0, 2.0]})
        except ValueError as e:
            assert not str(e).startswith("Unknown strategy")
