#!/bin/sh
# Builds and runs the C++ unit tests of the JSON engine (no Python needed).
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/cpp-tests}
mkdir -p "$out"
g++ -std=c++2b -O1 -g -Wall -Wextra -ffp-contract=off -fsanitize=address,undefined -I"$root/src" \
    "$root/tests/cpp/test_json_record.cpp" "$root"/src/json/*.cpp -o "$out/test_json_record"
"$out/test_json_record"
