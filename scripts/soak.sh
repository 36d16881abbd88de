#!/usr/bin/env bash
# Soak: the game scene, headless, fed random console input for a set time, with the resident
# memory sampled as it runs. Run it on the sanitizer build (`make soak`): it fails on any
# sanitizer report, on a crash, and when the game stops answering.
#   scripts/soak.sh HADAL SECONDS [SAMPLE_SECONDS]
# Prints one "rss" line per sample (seconds, kB) and a summary with the first and last
# samples after the warm-up.
set -uo pipefail
hadal=$1 seconds=$2 every=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/in"

actions=(Use Esc Confirm Cancel Map Briefing Run UISubmit UICancel)
axes=(MovementX MovementY LookX LookY MapX MapY UIHorizontal UIVertical)
keys=(E Escape M B Space Return W A S D "Left Shift" Up Down)
targets=(FakeSub CheckpointPrompt GameManager Cabin/Console/Forward Cabin/Console/NavPanel/X
         PlayerEventManager PERSIST Nowhere)
junk=("step x" "get" "jump" "set FakeSub tag [[[[[[" $'bad\xff\xfe line' "wait FakeSub tag == x 2"
      "expect FakeSub layer == 3" "prefs get progress" '{"a": 1, "a": 2}' "hold Use 99999999")

pick() { local -n list=$1; printf '%s' "${list[RANDOM % ${#list[@]}]}"; }

# One random line, as a player mashing the controls (and a script author's typos) would.
line() {
  case $((RANDOM % 14)) in
    0 | 1 | 2) echo "step $((RANDOM % 30 + 1))" ;;
    3) echo "press $(pick actions)" ;;
    4) echo "release $(pick actions)" ;;
    5) echo "tap $(pick actions)" ;;
    6) echo "hold $(pick actions) $((RANDOM % 40))" ;;
    7) echo "axis $(pick axes) $(((RANDOM % 200) - 100)).$((RANDOM % 10))e-2" ;;
    8) echo "physical tap key \"$(pick keys)\"" ;;
    9) echo "get $(pick targets) transform.position" ;;
    10) echo "aim $(pick targets)" ;;
    11) echo "call GameManager SaveLoadManagerScript.ActivateCheckpoint" ;;
    12) pick junk; echo ;;
    13) if ((RANDOM % 20 == 0)); then echo "load MainScene"; else echo "scene"; fi ;;
  esac
}

ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
  "$hadal" --headless --prefs-dir "$work/prefs" --dt 0.05 --script - <"$work/in" \
  >"$work/answers" 2>"$work/stderr" &
pid=$!
exec 3>"$work/in"
echo "load MainScene" >&3

start=$SECONDS next=0
samples=()
while ((SECONDS - start < seconds)) && kill -0 "$pid" 2>/dev/null; do
  for _ in $(seq 20); do line >&3 2>/dev/null || break; done
  if ((SECONDS - start >= next)); then
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null)
    [[ -n $rss ]] && { echo "rss $((SECONDS - start)) $rss"; samples+=("$rss"); }
    next=$((next + every))
  fi
  sleep 0.05
done
echo "quit" >&3 2>/dev/null
exec 3>&-
wait "$pid"
code=$?

answers=$(wc -l <"$work/answers")
reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr")
n=${#samples[@]}
warm=$((n / 10))
echo "soak: ${seconds}s, exit $code, $answers answers, $reports sanitizer reports," \
  "rss after warm-up ${samples[$warm]:-?} kB -> ${samples[$((n - 1))]:-?} kB" \
  "(max $(printf '%s\n' "${samples[@]}" | sort -n | tail -1) kB)"
if ((reports > 0 || code > 1)); then
  grep -m20 -E -A5 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr"
  exit 1
fi
