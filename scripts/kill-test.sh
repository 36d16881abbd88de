#!/usr/bin/env bash
# Kill test: the game saves checkpoint after checkpoint and is killed with SIGKILL, at a random
# moment or stopped exactly at a step of a save (half written, before the sync, before and
# after the rename); on restart the progress must be a complete save, the one before the kill
# or one made before it, and a continue must load it.
#   scripts/kill-test.sh HADAL RUNS [ASSETS]
# Each run's sub stands at x = 1000 + the number of its save, so the x a continue puts it at
# says which save survived.
set -uo pipefail
hadal=$1 runs=${2:-20}
assets=()
[[ -n ${3:-} ]] && assets=(--assets "$3")
saves=40
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  echo "load MainScene"
  for i in $(seq 1 $saves); do
    echo "set FakeSub SubController.LastCheckpointPosition [$((1000 + i)), -40, 80]"
    echo "call GameManager SaveLoadManagerScript.ActivateCheckpoint"
    echo "step 1"
  done
} >"$work/saves.con"
cat >"$work/check.con" <<'CON'
step 1
set PERSIST PersistScript.DoLoad true
load MainScene
get FakeSub transform.position
log
CON

# The save every run starts from: x = 1000.
# Its player has chosen a brightness already, so every run from it opens the menu (and with it
# "PERSIST", which the check's load goes through) at once.
mkdir -p "$work/seed" "$work/timing"
printf '{"brightness": "1"}\n' | tee "$work/seed/prefs.json" >"$work/timing/prefs.json"
printf '%s\n' "load MainScene" "set FakeSub SubController.LastCheckpointPosition [1000, -40, 80]" \
  "call GameManager SaveLoadManagerScript.ActivateCheckpoint" >"$work/seed.con"
"$hadal" "${assets[@]}" --headless --prefs-dir "$work/seed" --script "$work/seed.con" >/dev/null 2>&1
grep -q '"progress"' "$work/seed/prefs.json" || { echo "kill-test: the first save did not happen"; exit 1; }
rm -f "$work/seed/hadal.log"

# How long a run takes to reach its last save, so random kills land among the saves.
start=$(date +%s%N)
"$hadal" "${assets[@]}" --headless --prefs-dir "$work/timing" --script "$work/saves.con" >/dev/null 2>&1
span=$((($(date +%s%N) - start) / 1000000))
((span > 0)) || span=1000

modes=(random random random write fsync rename renamed)
bad=0 old=0 new=0
declare -A byMode
for run in $(seq 1 "$runs"); do
  dir="$work/run"
  rm -rf "$dir" && cp -r "$work/seed" "$dir"
  # Gone before the game starts: the shell truncates them only once the game's process is
  # under way, and the last run's hook line must not be read as this one's.
  rm -f "$work/out" "$work/err"
  mode=${modes[RANDOM % ${#modes[@]}]}
  expect=""  # the x that must survive, when the kill's moment is known exactly
  if [[ $mode == random ]]; then
    "$hadal" "${assets[@]}" --headless --prefs-dir "$dir" --script "$work/saves.con" >"$work/out" 2>"$work/err" &
    pid=$!
    sleep "$(awk -v ms=$((RANDOM % span)) 'BEGIN {printf "%.3f", ms / 1000}')"
  else
    nth=$((RANDOM % saves + 1))
    # Stopped inside save n: the file is still save n - 1; stopped after its rename: save n.
    if [[ $mode == renamed ]]; then expect=$((1000 + nth)); else expect=$((1000 + nth - 1)); fi
    HADAL_STORE_TEST_HOOK="$mode:$nth" "$hadal" "${assets[@]}" --headless --prefs-dir "$dir" \
      --script "$work/saves.con" >"$work/out" 2>"$work/err" &
    pid=$!
    # A loaded machine may take long to reach that save; if the game never gets there (or
    # ends first), the kill is an unplanned one and only the general check applies.
    reached=0
    for _ in $(seq 2400); do
      grep -q "store-hook $mode" "$work/err" 2>/dev/null && { reached=1; break; }
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    ((reached)) || { expect=""; mode="$mode-not-reached"; }
  fi
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null

  answers=$("$hadal" "${assets[@]}" --headless --prefs-dir "$dir" --script "$work/check.con" 2>&1)
  x=$(sed -n 's/^{"cmd":"get","value":\[\([0-9.]*\),.*/\1/p' <<<"$answers" | head -1)
  x=${x%.*}
  leftovers=$(find "$dir" -name 'prefs.json.*' | wc -l)
  if [[ -z $x ]] || ((x < 1000 || x > 1000 + saves)) || ((leftovers > 0)) ||
    [[ -n $expect && $x != "$expect" ]] ||
    grep -qE 'damaged|could not be loaded|not be saved' <<<"$answers"; then
    bad=$((bad + 1))
    echo "run $run ($mode${expect:+, expected x=$expect}): BAD, x=${x:-none}, leftovers=$leftovers"
    grep -E 'error|damaged|could not' <<<"$answers" | head -3
    echo "  the killed game's last answers and errors:"
    tail -n 3 "$work/out" | cut -c1-200
    head -n 5 "$work/err" | cut -c1-200
  elif ((x == 1000)); then
    old=$((old + 1))
  else
    new=$((new + 1))
  fi
  byMode[$mode]=$((${byMode[$mode]:-0} + 1))
done
summary=""
for m in "${!byMode[@]}"; do summary+=" $m=${byMode[$m]}"; done
echo "kill-test: $runs kills ($summary ), $bad corrupt or lost; the seed save survived $old," \
  "a later complete save $new"
((bad == 0))
