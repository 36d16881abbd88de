#!/usr/bin/env bash
# The engine and the game compiled with -Wshadow -Wconversion (on top of the usual -Werror):
# only their objects, unoptimised, no sanitizer, no tests, so it stays short. A quick local check
# before pushing; CI gets the same warnings through the touch flavour's build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset strict >/dev/null
cmake --build --preset strict --target hadal_engine hadal_game
echo "strict build: clean"
