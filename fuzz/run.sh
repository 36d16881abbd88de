#!/usr/bin/env bash
# Runs fuzz targets, each for a set time, on a corpus kept in the build folder and seeded from
# the game's real files. Exits non-zero when any target found a crash (the input that did it
# is kept under BUILD/fuzz-artifacts/).
#   fuzz/run.sh BUILD_DIR SECONDS [TARGET...]     (TARGET: prefs, scene, console, ...)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
shift 2 || shift $#
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(prefs progress settings display scene bindings recipe mixer console)

seeds() {
  case $1 in
    prefs) echo "$root/fuzz/seeds/prefs" ;;
    progress) echo "$root/fuzz/seeds/progress" ;;
    settings) echo "$root/fuzz/seeds/settings" ;;
    display) echo "$root/fuzz/seeds/display" ;;
    scene) echo "$root/assets/scenes $root/assets/templates" ;;
    bindings) echo "$root/assets/input" ;;
    recipe) echo "$root/assets/audio" ;;
    mixer) echo "$root/assets/audio/mixers" ;;
    console) echo "$root/tests/e2e" ;;
  esac
}

# The scene and console targets keep one engine alive between inputs (building one per input
# would leave no time to fuzz), so every input leaves memory behind that libFuzzer's leak check
# takes for a leak and answers with a whole-heap scan, fifteen times slower. Their leaks are
# the sanitizer test suite's and the soak's to find.
leak_check() {
  case $1 in
    scene | console) echo "-detect_leaks=0" ;;
    *) echo "-detect_leaks=1" ;;
  esac
}

failed=()
mkdir -p "$build/fuzz-artifacts"
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  mkdir -p "$corpus"
  log="$build/fuzz-artifacts/$t.log"
  # shellcheck disable=SC2046
  "$build/fuzz/fuzz_$t" "$corpus" $(seeds "$t") -dict="$root/fuzz/json.dict" "$(leak_check "$t")" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-artifacts/$t-" >"$log" 2>&1
  code=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [[ $code -eq 0 ]]; then
    echo "fuzz $t: ${runs:-?} runs in ${seconds}s, no crash"
  else
    echo "fuzz $t: FAILED (exit $code), see $log"
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" || true
    failed+=("$t")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || { echo "fuzz: crashes in ${failed[*]}"; exit 1; }
