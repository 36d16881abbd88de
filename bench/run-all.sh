#!/usr/bin/env bash
# Runs every benchmark program of a build folder: bench/run-all.sh BUILD_DIR
set -euo pipefail
build=${1:-build/release}
for b in "$build"/bench/bench_*; do
  [[ -x $b ]] || continue
  case $(basename "$b") in
    # Not a benchmark: the bare program startup.sh measures the game's memory against.
    bench_bare_window) continue ;;
  esac
  echo "== $(basename "$b")"
  case $(basename "$b") in
    # The renderer's figures are taken on Mesa's llvmpipe under Xvfb, wherever it runs.
    bench_render) xvfb-run -a -s "-screen 0 1280x720x24" "$b" --benchmark_min_time=0.2 ;;
    bench_gameframe)
      xvfb-run -a -s "-screen 0 1280x720x24" "$b"
      # The same frame on a laptop of two cores: the whole process (and its display) held to two.
      echo "== bench_gameframe held to two cores (taskset -c 0,1)"
      taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" "$b" 10 25
      ;;
    *) "$b" --benchmark_min_time=0.2 ;;
  esac
done
echo "== startup.sh"
bash "$(dirname "$0")/startup.sh" "$build"
