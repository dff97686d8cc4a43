"""The examples run as a user runs them, each in a fresh interpreter."""
import subprocess
import sys
from pathlib import Path

import pytest

EXAMPLES = Path(__file__).resolve().parent.parent / "examples"


@pytest.mark.parametrize("name, says", [
    ("quickstart.py", "functions in the module"),
    # its own asserts compare the pool's results with one process computing them in turn
    ("many_symbols.py", "64 symbols on 2 processes"),
])
def test_example_runs(name, says):
    run = subprocess.run([sys.executable, str(EXAMPLES / name)], capture_output=True, text=True, timeout=600)
    assert run.returncode == 0, run.stderr
    assert says in run.stdout
