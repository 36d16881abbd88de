#!/usr/bin/env bash
# The unit tests that only mean something without root's powers (a read-only folder that root
# may still write, a file root may still read) skip themselves when run as root. CI runs as
# root, so this runs them as an unprivileged user there (nobody, or the user named by
# HADAL_UNPRIVILEGED_USER) and fails if any of them still skips: each must have run somewhere.
#
#   tests/unit/run-unprivileged.sh UNIT_TEST_PROGRAM GTEST_FILTER
set -euo pipefail
program=${1:?usage: run-unprivileged.sh UNIT_TEST_PROGRAM GTEST_FILTER}
filter=${2:?usage: run-unprivileged.sh UNIT_TEST_PROGRAM GTEST_FILTER}
run=("$program" "--gtest_filter=$filter")
if [[ $(id -u) -eq 0 ]]; then
  user=${HADAL_UNPRIVILEGED_USER:-nobody}
  if ! uid=$(id -u "$user" 2>/dev/null) || [[ $uid -eq 0 ]]; then
    echo "no unprivileged user \"$user\" to run the tests as"
    exit 1
  fi
  gid=$(id -g "$user")
  # A folder of its own for the temporary files, writable by that user alone.
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  chown "$uid:$gid" "$tmp"
  run=(env TMPDIR="$tmp" HOME="$tmp" setpriv --reuid="$uid" --regid="$gid" --clear-groups
       -- "${run[@]}")
fi
out=$("${run[@]}" 2>&1) || {
  echo "$out"
  exit 1
}
echo "$out"
if ! grep -q '^\[  PASSED  \] [1-9]' <<<"$out"; then
  echo "no test matched \"$filter\""
  exit 1
fi
if grep -q '^\[  SKIPPED \]' <<<"$out"; then
  echo "a test skipped even without root: it runs nowhere"
  exit 1
fi
