# Front door: `make run` plays the game, `make test` runs every test.
.PHONY: run test bench format deps configure-dev configure-release clean web web-quick serve-web fuzz soak kill-test

ARGS ?=
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 600
KILL_RUNS ?= 1000

deps:
	@bash scripts/install-deps.sh

configure-dev: deps
	@cmake --preset dev >/dev/null

configure-release: deps
	@cmake --preset release >/dev/null

run: configure-release
	@cmake --build --preset release --target hadal
	./build/release/src/hadal $(ARGS)

test: configure-dev
	@cmake --build --preset dev
	ctest --preset dev

bench: configure-release
	@cmake --build --preset release
	@bash bench/run-all.sh build/release

# The browser page (build/web/src/hadal.html), and a local server for it on 127.0.0.1. The
# build runs make's -jN jobs (or JOBS=N).
WEB_PORT ?= 8080

web:
	@bash scripts/build-web.sh

# The same pages linked without the wasm optimiser: quick to rebuild, twice the download.
web-quick:
	@HADAL_WEB_QUICK=1 bash scripts/build-web.sh

# Gzip on the way, as a web host sends it (node comes with emscripten).
serve-web: web
	node scripts/serve-web.mjs build/web/src $(WEB_PORT)

# Every fuzz target for FUZZ_SECONDS each (clang's libFuzzer build in build/fuzz).
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@bash fuzz/run.sh build/fuzz $(FUZZ_SECONDS)

# The game scene headless under the sanitizers with random console input for SOAK_SECONDS,
# sampling resident memory. A small quarantine keeps the sanitizer's own hoard out of the
# figures.
soak: configure-dev
	@cmake --build --preset dev --target hadal
	@ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 bash scripts/soak.sh build/dev/src/hadal $(SOAK_SECONDS)

# KILL_RUNS checkpoint saves killed with SIGKILL (make test runs a short version).
kill-test: configure-release
	@cmake --build --preset release --target hadal
	@bash scripts/kill-test.sh build/release/src/hadal $(KILL_RUNS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
