"""C++ unit tests of library code that no Python function reaches yet, built from the sources."""
import os
import subprocess
from pathlib import Path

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


# Library sources compiled alone rather than in a batch (they share a file-local name with
# another source), as the module's build does.
ALONE = {SRC / "indicators" / "internal" / "extremes.cpp"}


def batches(out_dir, sources, size=8):
    """The sources in batch files of up to `size` sources each (one translation unit per batch,
    as the module's build compiles them), plus the sources that stay alone."""
    together = [s for s in sources if s not in ALONE]
    files = [s for s in sources if s in ALONE]
    for k in range(0, len(together), size):
        batch = Path(out_dir) / f"batch_{k // size}.cpp"
        batch.write_text("".join(f'#include "{s}"\n' for s in together[k:k + size]))
        files.append(batch)
    return files


@pytest.fixture(scope="module")
def objects(tmp_path_factory):
    """The library and every unit test compiled once, all in one parallel pool; the test objects
    come first, one per name of UNIT_TESTS."""
    out = tmp_path_factory.mktemp("objects")
    tests = [ROOT / "tests" / "cpp" / f"{name}.cpp" for name in UNIT_TESTS]
    built = compile_objects(out, tests + batches(out, LIBRARY_SOURCES), SANITIZE)
    # One archive of the library: each test links only the objects it needs.
    archive = out / "libhexlorin_units.a"
    subprocess.run(["ar", "rcs", str(archive), *map(str, built[len(tests):])], check=True)
    return dict(zip(UNIT_TESTS, built)), [archive]


@pytest.mark.parametrize("name", UNIT_TESTS)
def test_cpp_unit(tmp_path, objects, name):
    tests, library = objects
    binary = link(tmp_path, name, [tests[name], *library], SANITIZE)
    env = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}
    run = subprocess.run([str(binary)], capture_output=True, text=True, env={**env, "ASAN_OPTIONS": "detect_leaks=0"})
    assert run.returncode == 0, run.stdout + run.stderr
