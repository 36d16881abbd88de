#!/usr/bin/env bash
# The touch flavour: build only the game itself, optimised and without the benchmarks, and run
# the flavour's own end-to-end scripts on it. The same build is CI's strict one: the engine, the
# game and the program compile with -Wshadow -Wconversion as errors, so a shadowed name or a
# silent narrowing fails CI without a build of its own (both flavours compile the same code;
# the flavour is a constant, not an #ifdef around code).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/touch -G Ninja -DCMAKE_BUILD_TYPE=Release -DHADAL_TOUCH=ON -DHADAL_BENCH=OFF \
  -DHADAL_STRICT_WARNINGS=ON >/dev/null
cmake --build build/touch --target hadal
echo "touch flavour: built clean with -Wshadow -Wconversion"
ctest --test-dir build/touch -L e2e-touch --output-on-failure
