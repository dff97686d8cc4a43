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


# Every unit test in tests/cpp/ but the record reader's, which test_json_config builds from the
# JSON sources alone.
UNIT_TESTS = sorted(p.stem for p in (ROOT / "tests" / "cpp").glob("test_*.cpp") if p.stem != "test_json_record")


@pytest.fixture(scope="module")
def objects(tmp_path_factory):
    """The library and every unit test compiled once, all in one parallel pool; the test objects
    come first, one per name of UNIT_TESTS."""
    tests = [ROOT / "tests" / "cpp" / f"{name}.cpp" for name in UNIT_TESTS]
    built = compile_objects(tmp_path_factory.mktemp("objects"), tests + LIBRARY_SOURCES, SANITIZE)
    return dict(zip(UNIT_TESTS, built)), built[len(tests):]


@pytest.mark.parametrize("name", UNIT_TESTS)
def test_cpp_unit(tmp_path, objects, name):
    tests, library = objects
    binary = link(tmp_path, name, [tests[name], *library], SANITIZE)
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    run = subprocess.run([str(binary)], capture_output=True, text=True, env={**env, "ASAN_OPTIONS": "detect_leaks=0"})
    assert run.returncode == 0, run.stdout + run.stderr
