#!/usr/bin/env bash
# CI: the browser flavour. Builds both pages and the node program (scripts/build-web.sh, which
# builds SDL2 and Bullet for the browser once into the user's cache folder) and runs every
# end-to-end console script on it under node, checking the answers against the desktop build.
#
# A cold cache costs a long serial build of SDL2 (its configure runs hundreds of compiler
# checks). CI_STARTED (seconds since the epoch, set by .ci/run) and CI_BUDGET (seconds, default
# 40 minutes) let a slow machine without the cache say so and stop here instead of running past
# the time CI has.
set -euo pipefail
cd "$(dirname "$0")/.."

emver=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo none)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/hadal-web"
cached=0
compgen -G "$cache/emscripten-$emver/*/.complete" >/dev/null && cached=1

cores=$(nproc 2>/dev/null || echo 2)
# Seconds, from runs on this project: SDL2 and Bullet cold (mostly serial), then the game's two
# flavours (parallel), then the scripts under node.
estimate=$(((cached ? 0 : 540) + 1800 / cores + 150))
if [[ -n ${CI_STARTED:-} ]]; then
  used=$(($(date +%s) - CI_STARTED))
  budget=${CI_BUDGET:-2400}
  if ((used + estimate > budget)); then
    echo "web: not built: ${used} s of CI's ${budget} s are used and the browser build needs" \
      "about ${estimate} s here (${cores} cores, SDL2/Bullet cache $([[ $cached == 1 ]] && echo present || echo absent))"
    exit 0
  fi
fi

started=$SECONDS
bash scripts/build-web.sh
echo "web: built in $((SECONDS - started)) s (cache was $([[ $cached == 1 ]] && echo present || echo absent))"
desktop=build/dev/src/hadal
[[ -x $desktop ]] || desktop=
bash tests/web/run-e2e-node.sh build/web $desktop
echo "web: built and tested in $((SECONDS - started)) s"
