"""The percent rank strategy crossing from exactly its level.

Records, ranges, lengths and the rule table of the four strategies are in test_statistics.py."""
import numpy as np

from volatility_strategies import run


def test_crossing_from_exactly_the_level():
    # Percent rank with period 2: ranks at bars 2.. are 100 (rising), 50 (between), 0 (falling).
    assert run("percent_rank_ranking", {"closes": [1, 2, 3, 4, 3.5, 3, 5]},
               {"period": 2, "entryPercentile": 50.0, "exitPercentile": 50.0}).tolist() == [0, 0, 0, 0, 0, -1, 1]
    closes = list(np.linspace(100, 130, 21))
    assert run("percent_rank_ranking", {"closes": closes}).tolist() == [0] * 21
