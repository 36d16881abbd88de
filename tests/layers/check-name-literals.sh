#!/usr/bin/env bash
# Game code names what it looks up through the names header (src/game/common/GameNames.h), which
# the scene check compares with the data; a name written in place at a look-up would escape that
# check. This refuses a string literal as the name given to a look-up: objects and components
# by name, tags, animation triggers, storage keys and mixer levels.
#
#   tests/layers/check-name-literals.sh SRC_DIR
set -euo pipefail
src=${1:?usage: check-name-literals.sh SRC_DIR}
# The name is the first argument of these (a default value after it may well be a literal) ...
first='Find[A-Za-z]*|CompareTag|SetTrigger|HasKey|GetString|SetString|WriteFile|ReadFile|DoSave[A-Za-z]*|DoLoad[A-Za-z]*|SetFloat|GetFloat|GetButton[A-Za-z]*|GetAxis[A-Za-z]*|LoadScene[A-Za-z]*'
# ... and the second of the component look-up, after the world.
second='FindComponentIncludingInactive<[^>]*>'
# One line per call is enough: the formatter keeps a call with a short name argument whole.
if hits=$(grep -rnE "\b($first)\(\"|\b($second)\([^,()]*(\(\))?, *\"" "$src/game" --include='*.cpp' --include='*.h'); then
  echo "$hits" | sed "s|^$src/||"
  echo "a name game code looks up comes from game/common/GameNames.h, not a literal in place"
  exit 1
fi
echo "layers: game code looks every name up through the names header"
