#!/usr/bin/env bash
# Runs one console script in the real binary's hidden window (under Xvfb), with a fresh user
# data folder: its `window click` and `window tap` go through the window's own event queue.
#   run-window-script.sh HADAL SCRIPT
# The script's first "#! flags ..." line gives extra flags.
set -uo pipefail
hadal=$1 script=$2
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT
# A player's folder who has chosen a brightness already: the script meets the menu at once.
printf '{"brightness": "1"}\n' >"$prefs/prefs.json"
flags=$(sed -n 's/^#! flags //p' "$script" | head -1)
# shellcheck disable=SC2086
"$hadal" --offscreen --window 1280x720 --prefs-dir "$prefs" $flags --script "$script"
