"""Test helpers (reference.py, checks.py, hooks.py, ...) live in this directory; test files in
the subdirectories import them by name."""
import sys
from pathlib import Path

HERE = str(Path(__file__).resolve().parent)
if HERE not in sys.path:
    sys.path.insert(0, HERE)
