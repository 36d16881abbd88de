#!/usr/bin/env bash
# CI: builds only the fuzz targets (clang, instrumented) and runs each briefly on its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash fuzz/run.sh build/fuzz "${FUZZ_SECONDS:-15}"
