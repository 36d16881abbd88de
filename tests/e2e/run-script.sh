#!/usr/bin/env bash
# Runs one console script on the real binary with a fresh user data folder.
#   run-script.sh HADAL SCRIPT FIXTURES
# A line "#! restart" ends one process and starts the next on the same folder; a line
# "#! flags ..." gives extra flags to the process it starts (the first line of a part).
# A part that should fail says "#! expect-exit N".
# The folder starts as a player's who has chosen a brightness already, so the scripts meet the
# menu at once; a script with a line "#! first-start" starts on an empty folder instead.
set -uo pipefail
hadal=$1 script=$2
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
grep -q '^#! first-start' "$script" || printf '{"brightness": "1"}\n' >"$prefs/prefs.json"

part=0 status=0
run_part() {
  local file=$1 flags expect
  flags=$(sed -n 's/^#! flags //p' "$file" | head -1)
  expect=$(sed -n 's/^#! expect-exit //p' "$file" | head -1)
  expect=${expect:-0}
  echo "--- part $part: hadal --headless --prefs-dir PREFS $flags"
  # shellcheck disable=SC2086
  "$hadal" --headless --prefs-dir "$prefs" $flags --script "$file"
  local code=$?
  if [[ $code -ne $expect ]]; then
    echo "part $part exited $code, expected $expect"
    status=1
  fi
}

tmp=$(mktemp)
while IFS= read -r line || [[ -n $line ]]; do
  if [[ $line == "#! restart"* ]]; then
    run_part "$tmp"; part=$((part + 1)); : > "$tmp"
  else
    printf '%s\n' "$line" >> "$tmp"
  fi
done < "$script"
run_part "$tmp"
rm -f "$tmp"
exit $status
