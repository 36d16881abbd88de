#!/usr/bin/env bash
# CI: the browser flavour. Builds both pages and the node program (scripts/build-web.sh, which
# builds SDL2 and Bullet for the browser once into the user's cache folder), runs every
# end-to-end console script on it under node, checking the answers against the desktop build,
# and then opens both pages in headless Chromium and in Firefox ESR (on a virtual display),
# which must draw their first frame within 20 s and play through real input events. It always
# runs: a page that draws nothing must not land.
set -euo pipefail
cd "$(dirname "$0")/.."

emver=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo none)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/hadal-web"
cached=absent
compgen -G "$cache/emscripten-$emver/*/.complete" >/dev/null && cached=present

started=$SECONDS
bash scripts/install-web-deps.sh
bash scripts/build-web.sh
echo "web: built in $((SECONDS - started)) s (SDL2/Bullet cache was $cached)"

desktop=build/dev/src/hadal
[[ -x $desktop ]] || desktop=
bash tests/web/run-e2e-node.sh build/web $desktop
echo "web: console scripts on node done at $((SECONDS - started)) s"

# The pages from the same server a player would use (gzip on), on a free port of 127.0.0.1.
out=build/web/browser-out
rm -rf "$out" && mkdir -p "$out"
node scripts/serve-web.mjs build/web/src 0 >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=
for _ in $(seq 1 100); do
  url=$(sed -n 's/^serving \(http:[^ ]*\)$/\1/p' "$out/server.log")
  [[ -n $url ]] && break
  sleep 0.1
done
[[ -n $url ]] || { echo "web: the page server did not start:"; cat "$out/server.log"; exit 1; }
node tests/web/browser-smoke.mjs "$url" "$out"
# Firefox on a virtual display: its --headless mode has no WebGL 2 on Mesa's software drivers
# (tests/web/firefox-smoke.mjs says more). Older node needs a flag for its WebSocket.
websocket=()
node -e 'process.exit(typeof WebSocket === "undefined" ? 1 : 0)' || websocket=(--experimental-websocket)
xvfb-run -a -s "-screen 0 1280x720x24" node "${websocket[@]}" tests/web/firefox-smoke.mjs "$url" "$out"
echo "web: built and tested in $((SECONDS - started)) s"
