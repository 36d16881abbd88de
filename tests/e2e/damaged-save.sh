#!/usr/bin/env bash
# A saved dive the game cannot read, met as a player meets it: the game boots to the menu, which
# says the dive could not be read and where its copy is, with Continue greyed; the player starts
# a new dive and reaches the first checkpoint, which replaces the stored text. The copy beside
# the preferences file still holds the damaged text byte for byte.
#   damaged-save.sh HADAL
set -uo pipefail
hadal=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefs=$work/prefs
mkdir "$prefs"

# A checkpoint's text cut off mid-record, with a line break and a letter beyond ASCII in it, as
# the preferences file stores it (a JSON string) and as the text itself is.
printf '%s\n' '{"brightness": "1", "progress": "{\n  \"Data\": {\n    \"Fake_Sub\": {\"$type\": \"SubController.SubData\", \"MyPosX\": 60, \"Tiefe\u00e4\": "}' \
  >"$prefs/prefs.json"
printf '{\n  "Data": {\n    "Fake_Sub": {"$type": "SubController.SubData", "MyPosX": 60, "Tiefe\xc3\xa4": ' \
  >"$work/original"

cat >"$work/play.con" <<CON
step 2
wait MenuManager name == "MenuManager" 120
step 1
expect ProgressNotice UIGroup.alpha == 1
expect ProgressNotice/Text TextElement.text == "The saved dive could not be read. A copy of it is kept as $prefs/progress.damaged-1."
expect MenuCanvas/Buttons/Continue Button.interactable == false
# Enter on the first button, New dive, then through the intro into the cabin.
physical tap key Return
step 2
wait ContinueCanvas UIGroup.alpha == 1 400
physical tap key Return
step 2
expect @SubController name == "FakeSub"
set FakeSub SubController.DirectionDecay 0
set FakeSub SubController.MoveVector [0, 0, 4]
wait @AndroidMounter AndroidMounter.cachedProgress != "" 400
CON
out=$("$hadal" --headless --dt 0.05 --prefs-dir "$prefs" --script "$work/play.con")
code=$?
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
grep '"error"' <<<"$out"
((code == 0)) || fail "the run exited $code"
[[ -f $prefs/progress.damaged-1 ]] || fail "no copy of the damaged text"
cmp "$work/original" "$prefs/progress.damaged-1" || fail "the copy is not the damaged text"
grep -q 'Fake_Sub' "$prefs/prefs.json" && ! grep -q 'Tiefe' "$prefs/prefs.json" ||
  fail "the checkpoint did not replace the stored text"
((failures == 0)) || exit 1
echo "the damaged save was kept as progress.damaged-1 and the menu said so"
