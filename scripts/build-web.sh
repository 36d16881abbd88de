#!/usr/bin/env bash
# Builds the browser flavour of Hadal Survey: the page, its wasm and its data file.
#
#   scripts/build-web.sh [deps|game]     (default: both)
#
# Jobs: JOBS=N, else the -jN of the make that called it (`make -j4 web`), else one per core.
# HADAL_WEB_QUICK=1 (`make web-quick`) links without the wasm optimiser, to try a change in
# well under a minute; those pages are twice the size, so the default link is what ships.
#
# emscripten comes from Debian. SDL2 and Bullet are built from Debian's own source packages,
# fetched with `apt-get source` through a private apt configuration inside the build folder
# (the system's apt setup is left untouched), and installed once into a prefix in the user's
# cache folder, which later builds reuse. fmt, nlohmann-json, glm and stb are header-only and
# are taken from their Debian -dev packages.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/web"
deps="$build/deps"
what=${1:-all}
# make passes its -jN on in MAKEFLAGS (a bare -j, "as many as you like", counts as one per core).
jobs_from_make() {
  local word
  for word in ${MAKEFLAGS:-}; do
    [[ $word =~ ^-j([0-9]+)$ ]] && { echo "${BASH_REMATCH[1]}"; return; }
  done
  return 0
}
jobs=${JOBS:-$(jobs_from_make)}
jobs=${jobs:-$(nproc 2>/dev/null || echo 2)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "build-web: JOBS must be a whole number of at least 1, not \"$jobs\"" >&2
  exit 2
fi

log() { echo "build-web: $*"; }

# ---- Tools ----------------------------------------------------------------------------------
bash "$root/scripts/install-web-deps.sh" build

# emscripten's JavaScript tools use Debian's node modules (acorn); a node that is not Debian's
# own does not look for them there.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emver=$(cat /usr/share/emscripten/emscripten-version.txt 2>/dev/null || emcc -dumpversion)
sdlver=$(dpkg-query -W -f='${source:Version}' libsdl2-dev)
bulletver=$(dpkg-query -W -f='${source:Version}' libbullet-dev)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/hadal-web"
prefix="$cache/emscripten-$emver/sdl2-$sdlver-bullet-$bulletver"

# ---- apt-get source through a private configuration ---------------------------------------
# The deb-src lines name the same Debian repositories and suites that apt already uses.
private_apt() {
  local dir="$deps/apt"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/sources.list.d"
  : >"$dir/sources.list"
  local src
  for src in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$src" ]] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /URIs:[ \t]*[a-z]+:\/\/[^ \t\n]*debian/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$src" >>"$dir/sources.list.d/debian-src.sources"
  done
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([a-z]\+:\/\/[^ ]*debian[^ ]*\)/deb-src \1\2/p' \
      /etc/apt/sources.list >>"$dir/sources.list"
  fi
  cat >"$dir/apt.conf" <<EOF
Dir::Etc::SourceList "$dir/sources.list";
Dir::Etc::SourceParts "$dir/sources.list.d";
Dir::State::Lists "$dir/lists";
Dir::Cache "$dir/cache";
APT::Sandbox::User "root";
EOF
  export APT_CONFIG="$dir/apt.conf"
}

fetch_source() {  # name version → prints the unpacked folder
  local name=$1 version=$2 dir="$deps/src"
  mkdir -p "$dir"
  local found
  found=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "${name}-*" | head -n1)
  if [[ -z "$found" ]]; then
    (cd "$dir" && apt-get source -qq --only-source "$name=$version" >/dev/null)
    found=$(find "$dir" -maxdepth 1 -mindepth 1 -type d -name "${name}-*" | head -n1)
  fi
  echo "$found"
}

build_deps() {
  if [[ -f "$prefix/.complete" ]]; then
    log "SDL2 and Bullet: reusing $prefix"
    return
  fi
  local started=$SECONDS
  private_apt
  log "fetching the SDL2 and Bullet sources"
  apt-get update -qq
  local sdl bullet
  sdl=$(fetch_source libsdl2 "$sdlver")
  bullet=$(fetch_source bullet "$bulletver")
  rm -rf "$prefix" && mkdir -p "$prefix"

  log "building SDL2 for the browser"
  emcmake cmake -S "$sdl" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$deps/sdl2-configure.log" 2>&1 ||
    { tail -n 30 "$deps/sdl2-configure.log"; exit 1; }
  cmake --build "$deps/sdl2-build" -j "$jobs" >"$deps/sdl2-build.log" 2>&1 ||
    { tail -n 30 "$deps/sdl2-build.log"; exit 1; }
  cmake --install "$deps/sdl2-build" >/dev/null

  log "building Bullet for the browser"
  # Single precision, as Debian builds it, so both builds step the world alike.
  emcmake cmake -S "$bullet" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >"$deps/bullet-configure.log" 2>&1 ||
    { tail -n 30 "$deps/bullet-configure.log"; exit 1; }
  cmake --build "$deps/bullet-build" -j "$jobs" \
    --target BulletDynamics BulletCollision LinearMath >"$deps/bullet-build.log" 2>&1 ||
    { tail -n 30 "$deps/bullet-build.log"; exit 1; }
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  find "$deps/bullet-build/src" -name '*.a' -exec cp {} "$prefix/lib/" \;
  (cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)

  # The header-only libraries, seen through their own folders only (never all of /usr/include).
  mkdir -p "$prefix/include/headers"
  local h
  for h in fmt nlohmann glm stb; do ln -sfn "/usr/include/$h" "$prefix/include/headers/$h"; done
  touch "$prefix/.complete"
  log "SDL2 and Bullet built into $prefix in $((SECONDS - started)) s"
}

# stb's functions, compiled from Debian's headers as Debian's own libstb is (seconds).
build_stb() {
  [[ -f "$prefix/lib/libstb.a" ]] && return
  log "building stb for the browser"
  mkdir -p "$deps/stb"
  printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include <stb_image.h>' \
    '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include <stb_image_write.h>' \
    '#define STB_RECT_PACK_IMPLEMENTATION' '#include <stb_rect_pack.h>' \
    '#define STB_TRUETYPE_IMPLEMENTATION' '#include <stb_truetype.h>' >"$deps/stb/stb.c"
  emcc -O2 -I/usr/include/stb -c "$deps/stb/stb.c" -o "$deps/stb/stb.o"
  emar rcs "$prefix/lib/libstb.a" "$deps/stb/stb.o"

}

build_game() {
  local started=$SECONDS
  local quick=OFF
  [[ ${HADAL_WEB_QUICK:-0} == 1 ]] && quick=ON
  emcmake cmake --preset web -DHADAL_WEB_PREFIX="$prefix" -DHADAL_WEB_QUICK_LINK=$quick >/dev/null
  cmake --build --preset web -j "$jobs"
  log "game built in $((SECONDS - started)) s with $jobs jobs$([[ $quick == ON ]] && echo ", quick link (not for shipping)"): $build/src/hadal.html"
}

cd "$root"
case "$what" in
  deps) build_deps && build_stb ;;
  game) build_stb && build_game ;;
  all) build_deps && build_stb && build_game ;;
  *) echo "usage: $0 [deps|game]" >&2; exit 2 ;;
esac
