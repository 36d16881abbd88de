#!/usr/bin/env bash
# The layers hold by what each one includes. src/platform includes only itself and the standard
# library; src/game only src/platform, itself and the standard library. The game's include path
# already stops an include of src/engine from compiling, but the system's include path would
# let a library header (SDL, Bullet, OpenAL, GL, JSON, fmt, glm, stb) through: this catches it,
# and any ".." in a path, which would climb out of the allowed folders.
#
#   tests/layers/check-includes.sh SRC_DIR
set -euo pipefail
src=${1:?usage: check-includes.sh SRC_DIR}
bad=0

# check FOLDER QUOTED_PREFIX_PATTERN
check() {
  local folder=$1 ours=$2 file num line target
  while IFS=: read -r file num line; do
    if [[ $line =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      # A ".." step could climb from an allowed folder into any other, so none is allowed.
      [[ $target =~ ^($ours)/ && ! $target =~ (^|/)\.\.(/|$) ]] && continue
    elif [[ $line =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      target=${BASH_REMATCH[1]}
      # Standard headers have no extension and no folder (but the coroutine fallback's).
      [[ $target != *.* && ( $target != */* || $target == experimental/* ) ]] && continue
    else
      continue
    fi
    echo "${file#"$src"/}:$num: $folder may not include $target"
    bad=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$src/$folder" --include='*.h' --include='*.cpp')
}

check platform 'platform'
check game 'platform|game'
if [[ $bad -ne 0 ]]; then
  echo "src/game sees src/platform and the standard library only; src/platform sees itself."
  exit 1
fi
echo "layers: src/platform and src/game include nothing beyond their own layers"
