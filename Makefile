# Quick start: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
CLANG_BUILD ?= build-clang
VALGRIND_BUILD ?= build-valgrind
FUZZ_SECONDS ?= 600
CLANGXX    := $(shell command -v clang++ 2>/dev/null)
VALGRIND   := $(shell command -v valgrind 2>/dev/null)
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(CI),-DFOOTBALL_WERROR=ON)
# The sanitizers make optimised compiles several times slower; their build
# is unoptimised, which catches as much.
# Line tables are all a sanitizer's report needs, and full debug information
# is a good part of the compile time.
ASAN_FLAGS  = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
              $(if $(CI),-DFOOTBALL_WERROR=ON) -DFOOTBALL_SANITIZE=ON

PACKAGE_BUILD ?= build-package

.PHONY: run test build clean bench fuzz clang-test valgrind browser-test package package-test

build:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Builds the program alone (not the tests) and starts it in season/, a
# directory of its own at the top of the checkout: the CMake target `run`.
# The break key is how a user leaves it, and ends `make run` quietly.
run:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	@cmake --build $(BUILD) -j $(JOBS) --target run

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -LE 'package|browser' -j $(JOBS)
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) $(ASAN_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure --no-tests=error -LE 'package|browser' -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20

# Runs each fuzz target for FUZZ_SECONDS (make fuzz FUZZ_SECONDS=3600); needs clang.
fuzz:
ifeq ($(CLANGXX),)
	@echo "clang++ not found: fuzz targets skipped"
else
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=$(CLANGXX) \
	  -DCMAKE_C_COMPILER=$(dir $(CLANGXX))clang -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
	  -DFOOTBALL_FUZZ=ON -DBUILD_TESTING=OFF -DFUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target reply_fuzzer statistics_file_fuzzer run_week_fuzzer results_file_fuzzer \
	  league_files_fuzzer
	cd $(FUZZ_BUILD) && ctest --output-on-failure -j 4
endif

# The suite of `make test` built with clang, warnings as errors, as CI does
# beside it; the browser and package checks are targets of their own.
clang-test:
ifeq ($(CLANGXX),)
	@echo "clang++ not found: install clang to build with it" >&2; exit 1
else
	@test -f $(CLANG_BUILD)/CMakeCache.txt || cmake -S . -B $(CLANG_BUILD) $(CMAKE_FLAGS) \
	  -DCMAKE_CXX_COMPILER=$(CLANGXX) -DCMAKE_C_COMPILER=$(dir $(CLANGXX))clang -DFOOTBALL_WERROR=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure --no-tests=error -LE 'package|browser' -j $(JOBS)
endif

# The unit tests under valgrind memcheck, in a build whose program is linked
# dynamically (valgrind cannot follow a static one).
valgrind:
ifeq ($(VALGRIND),)
	@echo "valgrind not found: install valgrind to run the unit tests under it" >&2; exit 1
else
	@test -f $(VALGRIND_BUILD)/CMakeCache.txt || cmake -S . -B $(VALGRIND_BUILD) $(CMAKE_FLAGS) \
	  -DFOOTBALL_STATIC_PROGRAM=OFF -DFOOTBALL_VALGRIND=ON
	cmake --build $(VALGRIND_BUILD) -j $(JOBS) --target football_unit_tests
	cd $(VALGRIND_BUILD) && ctest --output-on-failure -L valgrind
endif

# The backtest's season page and football-history's chart screenshot by
# headless chromium at 1280 and 800 pixels wide, their layout checked; the
# screenshots stay in $(BUILD)/tests/browser.
browser-test: build
	cd $(BUILD) && ctest -L browser --output-on-failure

# The Debian package (linked dynamically, hardened, stripped) in
# $(PACKAGE_BUILD)/football_<version>_<arch>.deb.
package:
	@test -f $(PACKAGE_BUILD)/CMakeCache.txt || cmake -S . -B $(PACKAGE_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DFOOTBALL_PACKAGE=ON -DBUILD_TESTING=OFF
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The package built, checked by lintian, unpacked into a scratch root and
# each command run from there; skipped when lintian or dpkg-deb is missing.
package-test: build
	cd $(BUILD) && ctest -L package --output-on-failure

# Figures of the Release build against the cost of its own I/O (bench/README.md).
bench:
	@test -f $(RELEASE_BUILD)/CMakeCache.txt || cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DFOOTBALL_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target football football-backtest football-replay football-history bench_floor bench_make_script bench_make_seasons bench_grid_floor
	python3 bench/run_bench.py --build $(RELEASE_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) $(CLANG_BUILD) $(VALGRIND_BUILD)
