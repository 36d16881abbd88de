#!/usr/bin/env bash
# Runs a console script in the real binary's window and checks its screenshots.
#   run-render-script.sh HADAL SCRIPT OUTDIR
# The script's @OUT@ stands for OUTDIR. Each screenshot it names must exist as a PNG of the
# window's size; then the same `screenshot` command in a headless run must fail clearly.
set -uo pipefail
hadal=$1 script=$2 out=$3
mkdir -p "$out"
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
status=0

sed "s|@OUT@|$out|g" "$script" > "$prefs/script.con"
rm -f "$out"/RenderTest-scene*.png
if ! "$hadal" --offscreen --window 640x360 --scene RenderTest --prefs-dir "$prefs" \
    --script "$prefs/script.con"; then
  echo "the script failed"
  status=1
fi
# A PNG's signature, then its header's width and height (big-endian) at bytes 16 to 23.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -N24 "$1" | tr '\n' ' ')
  [[ ${b[1]:-} == 80 && ${b[2]:-} == 78 && ${b[3]:-} == 71 ]] || return 1
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))x$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))"
}
for png in $(grep -o "$out/[^ ]*\.png" "$prefs/script.con"); do
  size=$(png_size "$png" 2>/dev/null)
  if [[ $size != 640x360 ]]; then
    echo "screenshot $png: expected a 640x360 PNG, got '${size:-nothing}'"
    status=1
  fi
done

answer=$(printf 'screenshot %s/never.png\n' "$prefs" | \
  "$hadal" --headless --scene RenderTest --prefs-dir "$prefs" --script - 2>&1)
code=$?
if [[ $code -eq 0 || $answer != *"screenshot needs the window"* ]]; then
  echo "headless screenshot should fail clearly, got ($code): $answer"
  status=1
fi
exit $status
