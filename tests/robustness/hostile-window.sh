#!/usr/bin/env bash
# Hostile files for the windowed game, run under Xvfb with a 1280x720 screen: a stored window
# size far larger than the screen, and a shader that is a FIFO. Each case starts the game in its
# window and checks that it starts (or stops with a clear message) and says what is wrong.
#   hostile-window.sh HADAL ASSETS
set -uo pipefail
hadal=$(realpath "$1") assets=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# No sound device under Xvfb: OpenAL's null driver, so the window's start is the same anywhere.
export ALSOFT_DRIVERS=null
# The game runs in this script's process group (timeout --foreground): in a group of its own, a
# windowed start now and then stopped, as a background job that touched the terminal would.

fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
}

lines_with() { grep -c -- "$1" <<<"$err"; }

# The stored display line is applied by the menu's first frame (the folder's player has chosen a
# brightness, so the menu comes at once); the screenshot after it has the window's drawable
# size. A window on screen, not a hidden one: that is what the player gets.
for size in 32767,32767 16384,16384 4000,300; do
  case="stored window size ${size/,/x}"
  d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d"
  echo "{\"brightness\": \"1\", \"display\": \"0,0,$size,0.7,1,0.5\"}" >"$d/prefs.json"
  printf '%s\n' "step 20" "screenshot $d/shot.png" "log" >"$d/run.con"
  out=$(timeout --foreground 120 "$hadal" --prefs-dir "$d" --script "$d/run.con" 2>"$d/err")
  code=$? err=$(cat "$d/err")
  ((code == 0)) || fail "exit $code: $out $err"
  shot=$(grep -o '"width":[0-9]*,"height":[0-9]*' <<<"$out")
  w=$(grep -o '"width":[0-9]*' <<<"$shot" | grep -o '[0-9]*$')
  h=$(grep -o '"height":[0-9]*' <<<"$shot" | grep -o '[0-9]*$')
  [[ -n $w && -n $h ]] || fail "no screenshot: $out"
  ((${w:-0} <= 1280 && ${h:-0} <= 720)) || fail "the window is ${w}x$h on a 1280x720 screen"
  # A script keeps the log's warnings off stderr; the console's `log` answer has them.
  said=$(grep '"cmd":"log"' <<<"$out" | grep -o "a window of ${size/,/x} does not fit the screen" | wc -l)
  ((said == 1)) || fail "not said once in the log: $(grep '"cmd":"log"' <<<"$out")"
done

# The same for a size asked for on the command line: the window opens fitted.
case="--window larger than the screen"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d"
printf '%s\n' "step 3" "screenshot $d/shot.png" "log" >"$d/run.con"
out=$(timeout --foreground 120 "$hadal" --window 4000x3000 --prefs-dir "$d" --script "$d/run.con" 2>/dev/null)
code=$?
((code == 0)) || fail "exit $code: $out"
grep -q '"width":1280,"height":720' <<<"$out" || fail "not fitted to 1280x720: $out"
said=$(grep '"cmd":"log"' <<<"$out" | grep -o "a window of 4000x3000 does not fit the screen" | wc -l)
((said == 1)) || fail "not said once in the log: $out"

case="a shader a pipe"
copy="$work/assets-shader"
cp -r "$assets" "$copy" && rm "$copy/shaders/lit.frag" && mkfifo "$copy/shaders/lit.frag"
err=$(timeout --foreground 60 "$hadal" --offscreen --frames 5 --prefs-dir "$work/shader" --assets "$copy" 2>&1 >/dev/null)
code=$?
((code != 0 && code != 124)) || fail "exit $code (124 is a hang): $err"
grep -q "shaders/lit.frag is not a regular file" <<<"$err" || fail "no clear message: $err"

((failures == 0)) && echo "hostile window: every case holds"
exit $((failures > 0))
