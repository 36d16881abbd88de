#!/usr/bin/env bash
# Records a scripted run and replays the recording headless on a fresh user data folder: the
# replay must end in the state the recording did (its last line checks the digest), and a
# recording with the key press that starts the dive taken out must not.
#   run-replay.sh HADAL SCRIPT [window]
# With "window" the run is recorded in a hidden window (under Xvfb), as a person's would be.
set -uo pipefail
hadal=$1 script=$2 mode=${3:-headless}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/rec" "$work/play" "$work/bad"

if [[ $mode == window ]]; then
  "$hadal" --offscreen --dt 0.05 --prefs-dir "$work/rec" --record "$work/run.con" --script "$script" \
    > "$work/rec.out" || { echo "the recorded run failed"; cat "$work/rec.out"; exit 1; }
else
  "$hadal" --headless --dt 0.05 --prefs-dir "$work/rec" --record "$work/run.con" --script "$script" \
    > "$work/rec.out" || { echo "the recorded run failed"; cat "$work/rec.out"; exit 1; }
fi
last=$(tail -1 "$work/run.con")
[[ $last == "digest is "* ]] || { echo "the recording does not end with its digest: $last"; exit 1; }
grep -q '^physical press key Return$' "$work/run.con" || { echo "no Return in the recording"; exit 1; }
grep -q '^frame ' "$work/run.con" || { echo "no frames in the recording"; exit 1; }

"$hadal" --headless --prefs-dir "$work/play" --script "$work/run.con" > "$work/play.out"
code=$?
if [[ $code -ne 0 ]]; then
  echo "the replay exited $code:"; grep '"error"' "$work/play.out"; exit 1
fi

# The same hands without the Enter that starts the dive end elsewhere, and the last line says so.
grep -v ' key Return$' "$work/run.con" > "$work/bad.con"
"$hadal" --headless --prefs-dir "$work/bad" --script "$work/bad.con" > "$work/bad.out"
code=$?
if [[ $code -ne 1 ]] || ! tail -1 "$work/bad.out" | grep -q 'ended in another state'; then
  echo "a changed recording replayed without complaint (exit $code)"; tail -1 "$work/bad.out"; exit 1
fi
echo "recorded $(grep -c '^frame ' "$work/run.con") frames; the replay ends in the same state"
