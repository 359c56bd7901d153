# The two commands of the README, and a few for developers. Each installs what it needs first.
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test bench fuzz deps configure build clean format compile-alone

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build --preset dev -j $(JOBS)

# The test build is CI's: a build folder of its own (build-ci), warnings as errors, no debug
# information. It ends with the slowest tests, those over their budget and the outside runs that
# needed a second run, then how long the build and the tests took; ctest's result stands. It runs
# one test more than it has processors: a program session waits on its screen much of the time
# (cmake/Sodwick.cmake, the outside runs' slots).
test: deps
	@cmake --preset ci >/dev/null
	@start=$$(date +%s); cmake --build --preset ci -j $(JOBS) || exit $$?; built=$$(date +%s); \
	rm -f build-ci/test-results.xml; \
	ctest --preset ci -j $$(($(JOBS) + 1)) --output-junit $(CURDIR)/build-ci/test-results.xml; rc=$$?; \
	python3 scripts/tests/report-tests.py build-ci build-ci/test-results.xml 20; \
	echo "make test: build $$((built - start)) s, tests $$(($$(date +%s) - built)) s on $$(nproc) processors"; \
	exit $$rc

# Only the program and what it loads: a first start compiles no test or benchmark.
run: configure
	@cmake --build --preset dev -j $(JOBS) --target sodwick-designer
	@scripts/run-designer.sh

# Every source file compiled on its own, as the dev and fuzz builds compile it (the test build's
# unity batches can hide a missing include), parsed and checked without generating code, in a
# build folder of the test build's flags without unity batches (build-lean).
compile-alone: deps
	@cmake --preset lean >/dev/null
	@python3 scripts/tests/compile-each-alone.py build-lean $(JOBS)

bench: build
	@scripts/run-benchmarks.sh build/bench

fuzz:
	@scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzzers.sh build-fuzz/fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-ci build-lean build-fuzz
