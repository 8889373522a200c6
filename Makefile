# Front door of the project. `make play` and `make test` do all set-up on a
# fresh Debian 12 machine: packages, configure, build.
JOBS ?= $(shell nproc)
CTEST_ARGS ?= --output-on-failure -j$(JOBS) --timeout 600

.PHONY: deps build play test test-sanitize test-cluster soak bench bench-ratios fuzz format clean web serve-web test-web bench-web

deps:
	scripts/install-deps

build/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset dev

build: deps build/build.ninja
	cmake --build build -j$(JOBS)

play: build
	build/bin/chompcity

test: build
	ctest --test-dir build -LE soak $(CTEST_ARGS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build build-sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-sanitize -LE soak $(CTEST_ARGS)
	cmake --preset tsan
	cmake --build build-tsan -j$(JOBS) --target framework_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build-tsan -R Concurrent $(CTEST_ARGS)

# A one-node Slurm cluster on this machine plays a sweep as three shards and
# merges them; needs root. Its packages are a group of their own, so `make
# test` stays lean.
test-cluster: build
	scripts/install-deps cluster
	scripts/test-cluster build/bin/chompcity

# Long runs, not part of `make test`: SOAK_MATCHES sanitized matches, SOAK_KILLS kill -9 rounds.
SOAK_MATCHES ?= 20
SOAK_KILLS ?= 30
soak: deps
	scripts/soak $(SOAK_MATCHES) $(SOAK_KILLS)

# Every benchmark, then the ratios to this machine's floors; rewrites the
# README's speed table.
bench: deps
	cmake --preset release
	cmake --build build-release -j$(JOBS)
	scripts/run-benchmarks build-release README.md

# Only the ratios of the game to its floors, as one JSON line (about 2 minutes).
BENCH_TARGETS = chompcity floor_empty_window bench_render bench_match bench_physics bench_storage
bench-ratios: deps
	cmake --preset release
	cmake --build build-release -j$(JOBS) --target $(BENCH_TARGETS)
	scripts/bench-ratios build-release --out build-release/bench-ratios.json

fuzz: deps
	cmake --preset fuzz
	cmake --build build-fuzz -j$(JOBS) --target fuzzers
	scripts/run-fuzzers build-fuzz 300

# The browser build: toolchain and dependencies (built once into a cached
# prefix), the bundled fonts, then the game into build-web/bin.
web:
	JOBS=$(JOBS) scripts/web/build-deps
	scripts/web/install-fonts
	NODE_PATH=/usr/share/nodejs cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j$(JOBS)

WEB_PORT ?= 8025
serve-web: web
	scripts/web/serve build-web/bin $(WEB_PORT)

web/test/node_modules/.package-lock.json: web/test/package-lock.json
	cd web/test && npm ci --no-audit --no-fund

test-web: web web/test/node_modules/.package-lock.json
	node web/test/test-web.js build-web/bin build-web/shots

bench-web: deps web web/test/node_modules/.package-lock.json
	cmake --preset release
	cmake --build build-release -j$(JOBS) --target chompcity
	node web/test/bench-web.js build-web/bin build-release/bin/chompcity

format:
	find engine platform framework game apps tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build build-sanitize build-tsan build-release build-fuzz build-web
