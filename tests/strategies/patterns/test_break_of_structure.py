"""The break of structure strategy against its detector, its mode words and edges.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
import pytest

import hexlorin
from pattern_strategies import bars, error, mismatch, run, to_signal


@pytest.mark.parametrize(
    "config",
    [None, {"mode": "trendline"}, {"mode": "either", "lookaround": 3, "trendlinePoints": 4},
     {"lookaround": 1}, {"lookaround": 11}, {"trendlinePoints": 0, "mode": "trendline"}],
)
def test_break_of_structure_against_detector(config):
    p = {"lookaround": 2, "mode": "horizontal", "trendlinePoints": 3, **(config or {})}
    for seed in range(3):
        data = bars(400, seed, 2.0)
        expected = [to_signal(d) for d in hexlorin.break_of_structure(
            data["highs"], data["lows"], data["closes"], p["lookaround"], p["mode"], p["trendlinePoints"])]
        assert run("break_of_structure", data, config) == expected
    assert set(expected) == ({0} if p["trendlinePoints"] < 2 and p["mode"] == "trendline" else {-1, 0, 1})


@pytest.mark.parametrize("mode, same_as", [("TRENDLINE", "trendline"), ("Either", "either"), ("", "horizontal"),
                                           (" trendline", "horizontal"), ("nonsense", "horizontal")])
def test_break_of_structure_mode_words(mode, same_as):
    data = bars(400, 8, 2.0)
    assert run("break_of_structure", data, {"mode": mode}) == run("break_of_structure", data, {"mode": same_as})
    assert run("break_of_structure", data, [3, mode, 4]) == run(
        "break_of_structure", data, {"lookaround": 3, "mode": same_as, "trendlinePoints": 4})


def test_break_of_structure_edges():
    data = bars(300, 2, 2.0)
    assert run("break_of_structure", {k: v[:8] for k, v in data.items()}) == [0] * 8
    assert run("break_of_structure", {"closes": []}) == []
    assert error("break_of_structure", {"closes": [1.0] * 5, "lows": [1.0] * 4}) == mismatch(1, 4, 5)
    assert error("break_of_structure", {"closes": [1.0] * 5, "highs": [1.0] * 4}) == mismatch(1, 5, 4)
    assert error("break_of_structure", {"closes": [1.0] * 5}, [3, "either"]) == (
        "Config error: Invalid config for BreakOfStructureConfig: invalid length 2, expected struct "
        "BreakOfStructureConfig with 3 elements")
    assert error("break_of_structure", {"closes": []}, {"mode": 3}) == (
        "Config error: Invalid config for BreakOfStructureConfig: invalid type: integer `3`, expected a string")
    # only closes: highs and lows are the closes
    c = data["closes"]
    assert run("break_of_structure", {"closes": c}) == [
        to_signal(d) for d in hexlorin.break_of_structure(c, c, c, 2, "horizontal", 3)]
