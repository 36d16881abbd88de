#!/usr/bin/env bash
# Records a scripted run and replays the recording headless on a fresh user data folder with
# no flag but the folder: the replay must end in the state the recording did (its last line
# checks the digest). A recording that was changed must not: one without the Enter that starts
# the dive, one with a W press taken out, one cut short, one without its digest line, and one
# replayed with another seed or scene than it names. A recording that cannot be written fails
# the run, at the start or at the end.
#   run-replay.sh HADAL SCRIPT [window]
# With "window" the run is recorded in a hidden window (under Xvfb), as a person's would be.
set -uo pipefail
hadal=$1 script=$2 mode=${3:-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if [[ $mode == window ]]; then
  record=(--offscreen)
else
  record=(--headless)
fi
mkdir "$work/rec"
# Folders of a player who has chosen a brightness already: the runs meet the menu at once.
seed_folder() { printf '{"brightness": "1"}\n' >"$1/prefs.json"; }
seed_folder "$work/rec"
"$hadal" "${record[@]}" --dt 0.05 --seed 7 --prefs-dir "$work/rec" --record "$work/run.con" \
  --script "$script" >"$work/rec.out" || { echo "the recorded run failed"; cat "$work/rec.out"; exit 1; }
last=$(tail -1 "$work/run.con")
[[ $last == "digest is "* ]] || { echo "the recording does not end with its digest: $last"; exit 1; }
grep -q '^recording seed 7 scene Boot$' "$work/run.con" || fail "the recording names no seed and scene"
grep -q '^physical press key Return$' "$work/run.con" || fail "no Return in the recording"
grep -q '^physical press key W$' "$work/run.con" || fail "no W in the recording"
grep -q '^frame ' "$work/run.con" || fail "no frames in the recording"

# Replays FILE on a fresh folder with the given extra flags; sets $code and $out.
replay() {
  local file=$1
  shift
  local dir
  dir=$(mktemp -d -p "$work")
  seed_folder "$dir"
  out=$("$hadal" --headless --prefs-dir "$dir" "$@" --script "$file" 2>&1)
  code=$?
}

replay "$work/run.con"
((code == 0)) || fail "the replay exited $code: $(grep '"error"' <<<"$out")"

# Each changed recording fails, and its last answer says why.
expect_fails() {
  local what=$1 says=$2
  if ((code != 1)) || ! tail -1 <<<"$out" | grep -q -- "$says"; then
    fail "$what replayed without the right complaint (exit $code): $(tail -1 <<<"$out")"
  fi
}
grep -v ' key Return$' "$work/run.con" >"$work/no-return.con"
replay "$work/no-return.con"
expect_fails "a recording without the Enter that starts the dive" "ended in another state"

w=$(grep -n '^physical press key W$' "$work/run.con" | head -1 | cut -d: -f1)
sed "${w}d" "$work/run.con" >"$work/no-w.con"
replay "$work/no-w.con"
expect_fails "a recording with a W press taken out" "ended in another state"

head -n $(($(wc -l <"$work/run.con") / 2)) "$work/run.con" >"$work/cut.con"
replay "$work/cut.con"
expect_fails "a recording cut short" "does not end with its digest line"

sed '$d' "$work/run.con" >"$work/no-digest.con"
replay "$work/no-digest.con"
expect_fails "a recording without its digest line" "does not end with its digest line"

{ cat "$work/run.con"; echo "frame 0.05"; } >"$work/after-digest.con"
replay "$work/after-digest.con"
expect_fails "a recording with a frame after its digest" "does not end with its digest line"

replay "$work/run.con" --seed 8
grep -q 'made with seed 7, this run has seed 8' <<<"$out" || fail "another seed was not named: $out"
((code == 1)) || fail "a replay with another seed exited $code"
replay "$work/run.con" --scene Menu
grep -q 'starts in scene Boot, this run in Menu' <<<"$out" ||
  fail "another scene was not named: $(head -3 <<<"$out")"

# A run that starts in a scene of its own replays from there with no flag naming it.
"$hadal" --headless --scene Menu --seed 3 --frames 30 --prefs-dir "$(mktemp -d -p "$work")" \
  --record "$work/menu.con" 2>/dev/null || fail "the recorded menu run failed"
grep -q '^recording seed 3 scene Menu$' "$work/menu.con" || fail "the menu run names no start"
replay "$work/menu.con"
((code == 0)) || fail "the menu recording replayed with exit $code: $(tail -2 <<<"$out")"

# A recording that cannot be written: at once when the start does not fit, at the end when the
# rest does not. Neither leaves a run that says it was recorded.
out=$("$hadal" --headless --frames 5 --prefs-dir "$(mktemp -d -p "$work")" --record /dev/full 2>&1)
code=$?
((code == 2)) || fail "--record /dev/full exited $code"
grep -q 'cannot write the recording /dev/full: No space left on device' <<<"$out" ||
  fail "--record /dev/full said: $out"
out=$(
  trap '' XFSZ
  ulimit -f 2
  "$hadal" --headless --frames 2000 --prefs-dir "$(mktemp -d -p "$work")" \
    --record "$work/too-long.con" 2>&1
)
code=$?
((code == 2)) || fail "a recording larger than the disk allows exited $code"
grep -q "the recording could not be written to its end: $work/too-long.con" <<<"$out" ||
  fail "a recording cut off by the disk said: $out"

((failures == 0)) || exit 1
echo "recorded $(grep -c '^frame ' "$work/run.con") frames; the replay ends in the same state"
