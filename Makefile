# make run      - install what is missing, build, start the program against the simulated pump
# make test     - install what is missing, build, run every test headless, then the Qt-free
#                 tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz     - build the libFuzzer targets with clang, run each for FUZZ_SECONDS (60)
# make bench    - build and run the benchmarks (not part of make test)
# make soak     - the fault campaign on fresh seeds for SOAK_SECONDS (900), not part of make test
# make package  - build the Debian package build/oxr-pump_<version>_<arch>.deb
# make package-check - build the package, run lintian and the metainfo check on it, start the
#                 oxr-pump unpacked from it to its start page and out again (part of make test)
# make test-windows - cross-build the Qt-free code and its tests for Windows (MinGW-w64) and
#                 run them under Wine
PRESET ?= default
BUILD_DIR ?= build
FUZZ_SECONDS ?= 60
SOAK_SECONDS ?= 900

.PHONY: all deps build test test-asan test-windows run fuzz bench soak package package-check clean

all: build

deps:
	@./tools/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

test: build
	@ctest --preset $(PRESET)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory package-check

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

test-windows:
	@./tools/install-deps windows
	@cmake --preset windows-cross >/dev/null
	@cmake --build --preset windows-cross
	@ctest --preset windows-cross
	@grep -h '^\[  PASSED  \]' build-windows/Testing/Temporary/LastTest.log | \
	  awk '{n += $$4} END {print "test-windows: " n " test cases passed under Wine"}'

run: build
	@./tools/run-program $(BUILD_DIR)

fuzz:
	@./tools/install-deps fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) ./tools/fuzz

bench:
	@./tools/install-deps bench
	@./tools/bench

soak: deps
	@SOAK_SECONDS=$(SOAK_SECONDS) ./tools/soak

package: build
	@cmake --build --preset $(PRESET) --target package

package-check: package
	@./tools/install-deps package
	@./tools/package-check $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz build-bench build-windows
