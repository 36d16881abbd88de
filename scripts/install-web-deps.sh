#!/usr/bin/env bash
# Installs the Debian packages the browser flavour needs on top of scripts/install-deps.sh.
#
#   scripts/install-web-deps.sh [build|browsers|all]     (default: all)
#
# build: emscripten, and dpkg-dev for `apt-get source` (SDL2 and Bullet are built from Debian's
# own sources). browsers: Chromium and Firefox ESR, which the page's smoke test drives headless.
# Idempotent and quiet when everything is there; apt-get update runs only when something is
# missing, and sudo only when not run as root.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

what=${1:-all}
case "$what" in
  build) packages=(emscripten dpkg-dev) ;;
  browsers) packages=(chromium firefox-esr) ;;
  all) packages=(emscripten dpkg-dev chromium firefox-esr) ;;
  *) echo "usage: $0 [build|browsers|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
echo "install-web-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
