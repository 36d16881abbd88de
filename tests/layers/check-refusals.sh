#!/usr/bin/env bash
# The layer checks themselves can fail: run on a small tree of game code that breaks each rule,
# each check must fail and name the offending line.
#
#   tests/layers/check-refusals.sh LAYERS_DIR
set -uo pipefail
layers=${1:?usage: check-refusals.sh LAYERS_DIR}
tree="$layers/fixtures/refused"
bad=0
# expect CHECK LINE...: CHECK fails on the tree and names Refused.cpp at each LINE.
expect() {
  local check=$1 out line
  shift
  if out=$(bash "$layers/$check" "$tree" 2>&1); then
    echo "$check passed a tree that breaks its rule"
    bad=1
    return
  fi
  for line in "$@"; do
    if ! grep -q "Refused.cpp:$line:" <<<"$out"; then
      echo "$check did not name Refused.cpp:$line"
      bad=1
    fi
  done
}
expect check-includes.sh 2
expect check-name-literals.sh 5 6 7
[[ $bad -eq 0 ]] && echo "layers: each check refuses what breaks its rule"
exit $bad
