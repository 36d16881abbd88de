#!/usr/bin/env bash
# Runs one console script in a small window (under Xvfb; a hidden window would stay silent)
# with OpenAL Soft writing what the game
# plays to a wave file instead of a sound card, then checks the recording.
#   run-wave-script.sh HADAL SCRIPT CHECK OUTDIR
# The script marks the stretches it wants checked with silences (the listener's volume at 0),
# which the check finds in the recording; see check-wave.py.
# Lines "#! setup LINE" are console lines run first, headless, on the same user data folder,
# as an earlier run of the game would have stored them (an option chosen on the options page).
# OpenAL Soft's own HRTF setting is "false" unless the script says "#! alsoft-hrtf VALUE", so
# what the game asks of the device decides only where the script lets it.
set -uo pipefail
hadal=$1 script=$2 check=$3 out=$4
mkdir -p "$out"
name=$(basename "$script" .con)
wav="$out/$name.wav"
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# A player's folder who has chosen a brightness already: the script meets the menu at once.
printf '{"brightness": "1"}\n' >"$prefs/prefs.json"
rm -f "$wav"
# Float samples with no dither, so a silence is exact zeros and a clip shows as a sample past
# full scale. The output limiter is left to the game, which asks for it: float output keeps
# what the mix holds, so a mix that sums past full scale shows in the recording.
alsoft_hrtf=$(sed -n 's/^#! alsoft-hrtf //p' "$script" | head -1)
alsoft_hrtf=${alsoft_hrtf:-false}
cat > "$prefs/alsoft.conf" <<CONF
[general]
drivers = wave
channels = stereo
sample-type = float32
frequency = 48000
dither = false
hrtf = $alsoft_hrtf
[wave]
file = $wav
CONF
if grep -q '^#! setup ' "$script"; then
  sed -n 's/^#! setup //p' "$script" > "$prefs/setup.con"
  if ! "$hadal" --headless --prefs-dir "$prefs" --script "$prefs/setup.con"; then
    echo "the setup run failed"
    exit 1
  fi
fi
flags=$(sed -n 's/^#! flags //p' "$script" | head -1)
# shellcheck disable=SC2086
ALSOFT_CONF="$prefs/alsoft.conf" ALSOFT_DRIVERS=wave \
  "$hadal" --window 640x360 --prefs-dir "$prefs" $flags --script "$script"
code=$?
if [[ $code -ne 0 ]]; then
  echo "the game exited $code"
  exit 1
fi
python3 "$check" "$wav" "$script"
