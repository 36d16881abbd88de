#!/usr/bin/env bash
# Runs every benchmark program of a build folder: bench/run-all.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
for b in "$build"/bench/bench_*; do
  [[ -x $b ]] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
