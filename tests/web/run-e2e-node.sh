#!/usr/bin/env bash
# Runs every end-to-end console script on the browser build under node, and, given the desktop
# binary too, checks that both builds give the same answers line for line.
#   run-e2e-node.sh WEB_BUILD_DIR [DESKTOP_HADAL]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
e2e="$here/../e2e"
web=$(cd "$1" && pwd)
desktop=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# run-script.sh wants one program: node with the browser build's script.
printf '#!/bin/sh\nexec node "%s/hadal_node.js" "$@"\n' "$web" >"$out/hadal-node"
chmod +x "$out/hadal-node"

# One script's run on both builds; its verdict goes to NAME.verdict, its report to NAME.report.
run_one() {
  local script=$1 name ok=1
  name=$(basename "$script" .con)
  bash "$e2e/run-script.sh" "$out/hadal-node" "$script" "$here/../fixtures" >"$out/$name.web" 2>&1 ||
    ok=0
  if [[ $ok -eq 1 && -n "$desktop" ]]; then
    bash "$e2e/run-script.sh" "$desktop" "$script" "$here/../fixtures" >"$out/$name.desktop" 2>&1
    if ! diff -u "$out/$name.desktop" "$out/$name.web" >"$out/$name.diff"; then
      { echo "$name: the browser build answers differently:"; head -n 20 "$out/$name.diff"; } \
        >"$out/$name.report"
      ok=0
    fi
  fi
  [[ $ok -eq 1 ]] || tail -n 15 "$out/$name.web" >>"$out/$name.report"
  echo "$ok" >"$out/$name.verdict"
}

# The scripts are independent (each has its own user folder), so they run side by side, one
# per core (JOBS=N to choose): on a two-core CI machine that halves the step.
jobs=${JOBS:-$(nproc 2>/dev/null || echo 1)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "run-e2e-node: JOBS must be a whole number, not \"$jobs\"" >&2; exit 2; }
scripts=("$e2e"/*.con)
for script in "${scripts[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  run_one "$script" &
done
wait

passed=0 failed=0
for script in "${scripts[@]}"; do
  name=$(basename "$script" .con)
  if [[ $(cat "$out/$name.verdict" 2>/dev/null) == 1 ]]; then
    echo "ok     $name"
    passed=$((passed + 1))
  else
    echo "FAILED $name"
    cat "$out/$name.report" 2>/dev/null
    failed=$((failed + 1))
  fi
done
echo "e2e on node: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
