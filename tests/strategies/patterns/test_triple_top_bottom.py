"""The triple top/bottom strategy marks both forms.

Registry rows, defaults, configuration and the checks every detector strategy shares are in
test_frame.py."""
from pattern_strategies import bars, run


def test_triple_top_bottom_marks_both_forms():
    seen = set()
    for seed in range(5):
        seen.update(run("triple_top_bottom_reversal", bars(600, seed)))
    assert seen == {-1, 0, 1}
    assert run("triple_top_bottom_reversal", {"closes": []}) == []
    assert run("triple_top_bottom_reversal", {"closes": [1.0, 2.0]}) == [0, 0]
