# Set-up commands. `make run` starts a creature; `make test` runs every test.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps native test bench run dist fuzz clean

all: native

deps:
	@scripts/install-deps

native: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

test: native
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

bench: native
	$(BUILD)/tests/core_bench

# The asset readers' fuzzers, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 120
fuzz: deps
	scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-* dist
