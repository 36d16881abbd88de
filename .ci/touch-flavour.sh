#!/usr/bin/env bash
# The touch flavour: build only the game itself, optimised and without the benchmarks, and run
# the flavour's own end-to-end scripts on it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/touch -G Ninja -DCMAKE_BUILD_TYPE=Release -DHADAL_TOUCH=ON -DHADAL_BENCH=OFF >/dev/null
cmake --build build/touch --target hadal
ctest --test-dir build/touch -L e2e-touch --output-on-failure
