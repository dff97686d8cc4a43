"""C++ unit tests of library code that no Python function reaches yet, built from the sources."""
import subprocess

import pytest

from hooks import ROOT, SRC, compile_objects, link

LIBRARY_SOURCES = sorted(
    p for lib in ("json", "indicators", "factors", "strategies") for p in (SRC / lib).rglob("*.cpp")
)


@pytest.fixture(scope="module")
def library_objects(tmp_path_factory):
    return compile_objects(tmp_path_factory.mktemp("libraries"), LIBRARY_SOURCES)


@pytest.mark.parametrize("name", ["test_primitives", "test_strategies"])
def test_cpp_unit(tmp_path, library_objects, name):
    objects = compile_objects(tmp_path, [ROOT / "tests" / "cpp" / f"{name}.cpp"]) + library_objects
    run = subprocess.run([str(link(tmp_path, name, objects))], capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
