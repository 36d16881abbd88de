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

passed=0 failed=0
for script in "$e2e"/*.con; do
  name=$(basename "$script" .con)
  ok=1
  bash "$e2e/run-script.sh" "$out/hadal-node" "$script" "$here/../fixtures" >"$out/$name.web" 2>&1 ||
    ok=0
  if [[ $ok -eq 1 && -n "$desktop" ]]; then
    bash "$e2e/run-script.sh" "$desktop" "$script" "$here/../fixtures" >"$out/$name.desktop" 2>&1
    if ! diff -u "$out/$name.desktop" "$out/$name.web" >"$out/$name.diff"; then
      echo "$name: the browser build answers differently:"
      head -n 20 "$out/$name.diff"
      ok=0
    fi
  fi
  if [[ $ok -eq 1 ]]; then
    echo "ok     $name"
    passed=$((passed + 1))
  else
    echo "FAILED $name"
    tail -n 15 "$out/$name.web"
    failed=$((failed + 1))
  fi
done
echo "e2e on node: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
