"""Builds tests/cpp/json_hooks.cpp, a small extension that reaches the JSON conversions and
record readers directly where no function of the module does yet, and C++ unit tests."""
import concurrent.futures
import functools
import importlib.util
import os
import shutil
import subprocess
import sysconfig
import tempfile
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
JSON_SOURCES = sorted((SRC / "json").glob("*.cpp"))


def _compiler():
    cxx = os.environ.get("CXX") or shutil.which("g++") or shutil.which("c++")
    if not cxx or not SRC.is_dir():
        pytest.skip("needs a C++ compiler and the source tree")
    return cxx


def _env():
    return {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}


def compile_objects(out_dir, sources, flags=()):
    """Compiles the sources in parallel into out_dir and returns the object files."""
    cxx = _compiler()
    common = [cxx, "-std=c++2b", "-O0", "-fPIC", "-Wall", "-Wextra", "-ffp-contract=off", f"-I{SRC}", *flags]

    def compile_one(src):
        # named after the whole relative path: two libraries may have files of the same name
        path = Path(src).resolve()
        parts = path.relative_to(ROOT).with_suffix("").parts if path.is_relative_to(ROOT) else ("made", path.stem)
        obj = Path(out_dir) / ("_".join(parts) + ".o")
        subprocess.run([*common, "-c", str(src), "-o", str(obj)], check=True, env=_env(), capture_output=True)
        return obj

    with concurrent.futures.ThreadPoolExecutor() as pool:
        return list(pool.map(compile_one, sources))


def link(out_dir, name, objects, link_flags=()):
    target = Path(out_dir) / name
    subprocess.run([_compiler(), *map(str, objects), *link_flags, "-o", str(target)], check=True, env=_env(),
                   capture_output=True)
    return target


def build(out_dir, name, sources, flags=(), link_flags=()):
    """Compiles the sources in parallel and links them into out_dir/name."""
    return link(out_dir, name, compile_objects(out_dir, sources, flags), link_flags)


@functools.lru_cache(maxsize=None)
def json_hooks():
    sources = [ROOT / "tests/cpp/json_hooks.cpp", *JSON_SOURCES, SRC / "indicators/error.cpp",
                                                  SRC / "indicators/internal/finite.cpp"] + [
        SRC / "python" / f
        for f in ("json_convert.cpp", "convert.cpp", "pyref.cpp", "numpy.cpp", "records.cpp", "to_py.cpp")
    ]
    flags = [f"-I{sysconfig.get_paths()['include']}", f"-I{np.get_include()}",
             "-DNPY_NO_DEPRECATED_API=NPY_2_0_API_VERSION"]
    out = tempfile.mkdtemp(prefix="json_hooks")
    path = build(out, "json_hooks" + sysconfig.get_config_var("EXT_SUFFIX"), sources, flags, ["-shared"])
    spec = importlib.util.spec_from_file_location("json_hooks", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module
