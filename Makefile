# Front door: `make run` plays the game, `make test` runs every test.
.PHONY: run test bench format deps configure-dev configure-release clean

ARGS ?=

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
