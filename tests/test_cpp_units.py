"""C++ unit tests of library code that no Python function reaches yet, built from the sources."""
import os
import subprocess

import pytest

from hooks import ROOT, SRC, compile_objects, link

LIBRARY_SOURCES = sorted(
    p for lib in ("json", "indicators", "factors", "strategies") for p in (SRC / lib).rglob("*.cpp")
)


# Built with the sanitizers, so an out-of-bounds read or undefined behaviour fails the test.
SANITIZE = ["-fsanitize=address,undefined", "-fno-sanitize-recover=all"]


@pytest.fixture(scope="module")
def library_objects(tmp_path_factory):
    return compile_objects(tmp_path_factory.mktemp("libraries"), LIBRARY_SOURCES, SANITIZE)


@pytest.mark.parametrize("name", ["test_primitives", "test_strategies", "test_patterns", "test_volatility_a", "test_volatility_b", "test_volume_b", "test_momentum_d", "test_momentum_b", "test_momentum_a", "test_momentum_c", "test_volatility_c", "test_volatility_d", "test_patterns_c", "test_patterns_d", "test_patterns_e", "test_candlesticks", "test_patterns_f", "test_strategies_trend_a", "test_strategies_trend_b", "test_strategies_trend_c", "test_strategies_volatility"])
def test_cpp_unit(tmp_path, library_objects, name):
    objects = compile_objects(tmp_path, [ROOT / "tests" / "cpp" / f"{name}.cpp"], SANITIZE) + library_objects
    binary = link(tmp_path, name, objects, SANITIZE)
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    run = subprocess.run([str(binary)], capture_output=True, text=True, env={**env, "ASAN_OPTIONS": "detect_leaks=0"})
    assert run.returncode == 0, run.stdout + run.stderr
