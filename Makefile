# Front door: `make run` plays the game, `make test` runs every test.
.PHONY: run test bench format deps configure-dev configure-release clean web serve-web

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

# The browser page (build/web/src/hadal.html), and a local server for it on 127.0.0.1.
WEB_PORT ?= 8080

web:
	@bash scripts/build-web.sh

serve-web: web
	@echo "serving http://127.0.0.1:$(WEB_PORT)/hadal.html"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web/src

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
