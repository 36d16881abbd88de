#!/usr/bin/env bash
# Start-up time and memory of the windowed game with a sound device:
#   bench/startup.sh [BUILD_DIR] [RUNS]
# Each run is a fresh process in a visible window under Xvfb (Mesa's llvmpipe) with OpenAL
# Soft's null output, so sounds are made and handed to a device as on a player's machine.
#   first frame: wall time from exec to the end of a process that opens the game scene,
#                draws one frame and quits (an upper bound: it includes tearing down);
#   peak memory: the largest resident set of a run that plays 300 frames of the game scene,
#                each run paired with one of bench_bare_window (a bare SDL2 + GL + OpenAL
#                program that clears and swaps 300 frames), and the ratio of the two.
# Prints the median of each over RUNS runs (default 5). Goals: first frame at most 0.3 s,
# peak memory at most 1.3 times the bare program's.
set -euo pipefail
build=${1:-build/release}
runs=${2:-5}
hadal=$build/src/hadal
bare=$build/bench/bench_bare_window
[[ -x $hadal ]] || { echo "no $hadal: build the release preset first" >&2; exit 2; }
[[ -x $bare ]] || { echo "no $bare: build the release preset first" >&2; exit 2; }
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

# One run: prints "SECONDS KILOBYTES" as GNU time measures them.
measure() {
  /usr/bin/time -f "%e %M" -o "$prefs/time" \
    "$hadal" --scene "$1" --window 1280x720 --frames "$2" --prefs-dir "$prefs/data" \
    >/dev/null 2>"$prefs/err" || { cat "$prefs/err" >&2; exit 1; }
  cat "$prefs/time"
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The bare program's peak resident set in kilobytes.
measure_bare() {
  /usr/bin/time -f "%M" -o "$prefs/time" "$bare" 300 >/dev/null 2>"$prefs/err" ||
    { cat "$prefs/err" >&2; exit 1; }
  cat "$prefs/time"
}

run_all() {
  local first=() peak=() barePeak=() ratio=()
  for _ in $(seq "$runs"); do
    read -r s _ < <(measure MainScene 1)
    first+=("$s")
    read -r _ kb < <(measure MainScene 300)
    peak+=("$kb")
    read -r bkb < <(measure_bare)
    barePeak+=("$bkb")
    ratio+=("$(awk -v a="$kb" -v b="$bkb" 'BEGIN {printf "%.3f", a / b}')")
  done
  printf 'first frame (exec to exit after one frame): median %s s over %s runs (goal: at most 0.3 s)\n' \
    "$(printf '%s\n' "${first[@]}" | median)" "$runs"
  printf 'peak resident memory, 300 frames:            median %s MB; bare SDL2 + GL + OpenAL program %s MB; ratio min %s, median %s, max %s (goal: at most 1.3)\n' \
    "$(printf '%s\n' "${peak[@]}" | median | awk '{printf "%.1f", $1 / 1024}')" \
    "$(printf '%s\n' "${barePeak[@]}" | median | awk '{printf "%.1f", $1 / 1024}')" \
    "$(printf '%s\n' "${ratio[@]}" | sort -n | head -1)" \
    "$(printf '%s\n' "${ratio[@]}" | median)" \
    "$(printf '%s\n' "${ratio[@]}" | sort -n | tail -1)"
}

if [[ -n ${DISPLAY:-} ]]; then
  run_all
else
  xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$build" "$runs"
fi
