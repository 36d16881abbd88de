#!/usr/bin/env bash
# Hostile files and a failing machine, on the real binary: each case sets the trap, starts the
# game and checks that it starts (or stops with a clear message), says what is wrong in one
# line, keeps what it should keep and writes nothing where it should not.
#   hostile-files.sh HADAL ASSETS
set -uo pipefail
hadal=$(realpath "$1") assets=$(realpath "$2")
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL [$case]: $*"
  failures=$((failures + 1))
}

# Runs the game headless for a few frames in an empty current folder; sets $code and $err.
play() {
  local cwd="$work/cwd-${case//[^a-z0-9]/_}"
  mkdir -p "$cwd"
  err=$(cd "$cwd" && timeout 60 "$hadal" --headless --frames 5 "$@" 2>&1 >/dev/null)
  code=$?
  [[ -z $(ls -A "$cwd") ]] || fail "wrote into the current folder: $(ls -A "$cwd")"
}

lines_with() { grep -c -- "$1" <<<"$err"; }

# A copy of the assets with one file replaced.
assets_with() {
  local copy="$work/assets-${case//[^a-z0-9]/_}"
  cp -r "$assets" "$copy"
  printf '%s' "$2" >"$copy/$1"
  echo "$copy"
}

case="prefs nested 50,000 deep"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && head -c 50000 /dev/zero | tr '\0' '[' >"$d/prefs.json"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code: $err"
[[ -f $d/prefs.json.corrupt-1 ]] || fail "the file was not set aside"
((code != 0)) || (($(lines_with "prefs.json") <= 1)) || fail "more than one line: $err"

case="prefs a link to /dev/zero"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && ln -s /dev/zero "$d/prefs.json"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code (124 is a hang): $err"
[[ -L $d/prefs.json.corrupt-1 ]] || fail "the link was not set aside"

case="prefs a pipe"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && mkfifo "$d/prefs.json"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code (124 is a hang): $err"

case="bindings a pipe"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && mkfifo "$d/bindings.json"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code (124 is a hang): $err"
(($(lines_with "bindings.json: is not a regular file") == 1)) || fail "no one line: $err"

case="user bindings with 1e400"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d"
echo '{"actions": {}, "categories": [], "stickDeadZone": 1e400}' >"$d/bindings.json"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "$d/bindings.json: \"stickDeadZone\": the number 1e400 is out of range") == 1)) ||
  fail "no one line naming the file and field: $err"

case="shipped bindings with 1e400"
a=$(assets_with input/bindings.json '{"actions": {"Use": "button"}, "categories": [], "triggerDeadZone": 1e400}')
play --prefs-dir "$work/${case//[^a-z0-9]/_}" --assets "$a"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "input/bindings.json: \"triggerDeadZone\": the number 1e400") == 1)) ||
  fail "no one line naming the file and field: $err"

case="mixer with 1e400"
a=$(assets_with audio/mixers/GameMixer.json '{"groups": [{"name": "Master", "level": 1e400}]}')
play --prefs-dir "$work/${case//[^a-z0-9]/_}" --assets "$a"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "GameMixer.json: \"groups\[0\].level\": the number 1e400") == 1)) ||
  fail "no one line naming the file and field: $err"

case="sound recipe repeating every 1e-7 s"
a=$(assets_with audio/SensorBeep.json '{"duration": 1, "layers": [{"wave": "sine", "repeat": 1e-7}]}')
play --prefs-dir "$work/${case//[^a-z0-9]/_}" --assets "$a"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "SensorBeep.json: layers\[0\].repeat") == 1)) || fail "no one line naming the field: $err"

case="broken scenes/build.json"
a=$(assets_with scenes/build.json '["Boot", ')
play --prefs-dir "$work/${case//[^a-z0-9]/_}" --assets "$a"
((code == 2)) || fail "exit $code, not 2: $err"
grep -q '^hadal: scenes/build.json: ' <<<"$err" || fail "no clear message: $err"

case="prefs-dir is a file"
echo "x" >"$work/plainfile"
play --prefs-dir "$work/plainfile"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "will not be saved") == 1)) || fail "not said once: $err"
[[ $(cat "$work/plainfile") == x ]] || fail "the file was changed"

case="prefs-dir under a file"
play --prefs-dir "$work/plainfile/hadal"
((code == 0)) || fail "exit $code: $err"
(($(lines_with "will not be saved") == 1)) || fail "not said once: $err"

case="no writable home"
mkdir -p "$work/cwd-${case//[^a-z0-9]/_}"
err=$(cd "$work/cwd-${case//[^a-z0-9]/_}" && env -u XDG_DATA_HOME HOME=/proc/self/fdinfo timeout 60 \
  "$hadal" --headless --frames 5 2>&1 >/dev/null)
code=$?
((code == 0)) || fail "exit $code: $err"
(($(lines_with "will not be saved") == 1)) || fail "not said once: $err"
[[ -z $(ls -A "$work/cwd-${case//[^a-z0-9]/_}") ]] || fail "wrote into the current folder"

case="a second instance on one folder"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d"
echo '{"progress": "first"}' >"$d/prefs.json"
printf '%s\n' "step 36000" "step 36000" >"$work/long.con"
timeout 120 "$hadal" --headless --dt 0.5 --prefs-dir "$d" --script "$work/long.con" >/dev/null 2>&1 &
first=$!
for _ in $(seq 100); do [[ -f $d/hadal.lock ]] && break; sleep 0.1; done
sleep 1
printf '%s\n' 'prefs set progress second' >"$work/second.con"
err=$(timeout 60 "$hadal" --headless --prefs-dir "$d" --script "$work/second.con" 2>&1)
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
(($(lines_with "another copy of the game") >= 1)) || fail "the second instance did not say so: $err"
grep -q '"error"' <<<"$err" || fail "the second instance's save did not fail: $err"
[[ $(cat "$d/prefs.json") == '{"progress": "first"}' ]] || fail "the first one's file was written"

# A copy of the assets with one file replaced by a FIFO.
assets_with_fifo() {
  local copy="$work/assets-${case//[^a-z0-9]/_}"
  cp -r "$assets" "$copy"
  rm -f "$copy/$1" && mkfifo "$copy/$1"
  echo "$copy"
}

case="log a pipe"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && mkfifo "$d/hadal.log"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code (124 is a hang): $err"
(($(lines_with "hadal.log is not a regular file") == 1)) || fail "not said once: $err"

case="log a link out of the data folder"
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && : >"$work/elsewhere.log"
ln -s "$work/elsewhere.log" "$d/hadal.log"
play --prefs-dir "$d"
((code == 0)) || fail "exit $code: $err"
[[ ! -s $work/elsewhere.log ]] || fail "the link was followed: $(head -c 200 "$work/elsewhere.log")"
(($(lines_with "hadal.log is a symbolic link") == 1)) || fail "not said once: $err"

case="links file a pipe"
a=$(assets_with_fifo menu-links.json)
# A player who has chosen a brightness: the run meets the menu, which reads the links file.
d="$work/${case//[^a-z0-9]/_}" && mkdir -p "$d" && printf '{"brightness": "1"}\n' >"$d/prefs.json"
play --prefs-dir "$d" --assets "$a"
((code == 0)) || fail "exit $code (124 is a hang): $err"
(($(lines_with "menu-links.json is not a regular file") == 1)) || fail "not said once: $err"

# Scripts: an endless line stops at the line limit; one that cannot be read is bad use.
case="script of /dev/zero"
out=$(cd "$work" && timeout 60 "$hadal" --headless --prefs-dir "$work/${case//[^a-z0-9]/_}" \
  --script /dev/zero 2>/dev/null)
code=$?
((code == 1)) || fail "exit $code, not 1 (124 is a hang, 134 or 137 out of memory)"
grep -q '"error":"the line is longer than 1048576 bytes; the script stops here"' <<<"$out" ||
  fail "no error answer: $(head -c 300 <<<"$out")"

case="script a folder"
err=$(cd "$work" && timeout 60 "$hadal" --headless --prefs-dir "$work/${case//[^a-z0-9]/_}" \
  --script "$work" 2>&1 >/dev/null)
code=$?
((code == 2)) || fail "exit $code, not 2: $err"
grep -q "^hadal: cannot read the script $work: it is a folder" <<<"$err" || fail "no message: $err"

# Flags: each value read whole and in range, or bad use that names the flag.
for flag in "--seed -1" "--seed 12abc" "--frames 1e3" "--frames -1" "--dt 1e9" "--dt inf" \
  "--prefs-dir"; do
  case="flag $flag"
  read -r -a words <<<"$flag"
  [[ $flag == --prefs-dir ]] && words+=("")
  err=$(cd "$work" && timeout 60 "$hadal" --headless --frames 5 "${words[@]}" 2>&1 >/dev/null)
  code=$?
  ((code == 2)) || fail "exit $code, not 2: $err"
  grep -q "^hadal: ${words[0]}" <<<"$err" || fail "the flag is not named: $err"
done

((failures == 0)) && echo "hostile files: every case holds"
exit $((failures > 0))
