# A thin front for CMake and Ninja. See README.md.

JOBS ?= $(shell nproc)
PYTHON := /usr/bin/python3
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')
SHORT_FUZZ_SECONDS := 10
LONG_FUZZ_SECONDS := 600

.PHONY: run test build bench fuzz lint host check test-firmware format check-format check-includes packages clean
.NOTPARALLEL:

run: build
	tools/vm

test: check-format check-includes check test-firmware
	JOBS=$(JOBS) tools/fuzz $(SHORT_FUZZ_SECONDS)

build: packages build/firmware/build.ninja
	cmake --build build/firmware -j $(JOBS)

bench: build
	$(PYTHON) bench/run.py

fuzz: host
	JOBS=$(JOBS) tools/fuzz $(LONG_FUZZ_SECONDS)

# `make host T=engine_tests` builds one target.
host: packages build/host/build.ninja
	cmake --build build/host -j $(JOBS) $(if $(T),--target $(T))

# `make check T=engine R=Cache` runs one layer's host tests, those whose names match R. Without R each layer's program
# also runs as one process, in the shuffled orders of ONE_PROCESS_SEEDS, so that no test leans on another.
ONE_PROCESS_SEEDS ?= 1 2 3
check: packages build/host/build.ninja
	cmake --build build/host -j $(JOBS) $(if $(T),--target $(T)_tests)
	ctest --test-dir build/host -j $(JOBS) --output-on-failure --no-tests=error $(if $(T)$(R),-R '^$(T).*$(R)')
	$(if $(R),,@for seed in $(ONE_PROCESS_SEEDS); do for program in build/host/$(or $(T),*)_tests; do \
	  echo $$program $$seed; done; done | xargs -P $(JOBS) -n 2 sh -c '$$0 --gtest_shuffle --gtest_random_seed=$$1 \
	  > $$0.seed$$1.log 2>&1 || { cat $$0.seed$$1.log; echo "$$0 fails as one process, seed $$1"; exit 255; }')

# `make test-firmware R=logo` runs the journeys whose names match R.
test-firmware: build
	$(PYTHON) -m pytest -n $(JOBS) tests $(if $(R),-k '$(R)')

# The code that goes into an image, as the firmware build compiles it, less the options that only GCC understands.
lint: build
	mkdir -p build/lint
	sed -E 's/ -include [^ ]*cmake_pch[^ ]*| -fno-tree-[a-z-]*//g' build/firmware/compile_commands.json \
	  > build/lint/compile_commands.json
	run-clang-tidy -quiet -j $(JOBS) -p build/lint -extra-arg=-w '^$(CURDIR)/(?!build|tests)'

format: packages
	@clang-format -i $(SOURCES)

check-format: packages
	@clang-format --dry-run --Werror $(SOURCES)

# Includes point down the layers; see tools/check-includes.
check-includes:
	@tools/check-includes

packages:
	@tools/install-packages

clean:
	rm -rf build

build/firmware/build.ninja:
	cmake -S . -B $(@D) -G Ninja -DORVO_TARGET=firmware -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++

build/host/build.ninja:
	cmake -S . -B $(@D) -G Ninja -DORVO_TARGET=host -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
