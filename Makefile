# Set-up commands. `make run` starts a creature; `make test` runs every test.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The Windows program's build, cross-compiled with mingw-w64.
WINBUILD ?= build-win
WIN_CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

# The project's version, as CMakeLists.txt declares it.
VERSION := $(shell awk '/^project.Quop VERSION / {print $$3}' CMakeLists.txt)

.PHONY: all deps native windows test bench soak run run-windows dist package fuzz clean

all: native

deps:
	@scripts/install-deps

# The native build also registers the Windows end-to-end run, which uses $(WINBUILD).
native: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DQUOP_WINDOWS_BUILD=$(abspath $(WINBUILD)) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# The data (drawn and packed natively) first, then the Windows program and its test driver.
windows: native
	@cmake -S . -B $(WINBUILD) $(WIN_CMAKE_ARGS) >/dev/null
	@cmake --build $(WINBUILD) -j$(JOBS)

# The packages are tested as users get them, so they are built first.
test: package
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# What a Windows user unzips and runs, and the same for Linux (runs from any directory).
dist: windows
	rm -rf dist/windows
	mkdir -p dist/windows/data
	x86_64-w64-mingw32-strip -o dist/windows/quop.exe $(WINBUILD)/app/quop.exe
	cp $(BUILD)/data/data.dll $(BUILD)/data/Rect.dat dist/windows/data/
	rm -rf dist/linux
	mkdir -p dist/linux/data
	strip -o dist/linux/quop $(BUILD)/quop
	cp $(BUILD)/data/data.dll $(BUILD)/data/Rect.dat dist/linux/data/
	if [ -f $(BUILD)/libquop_settings_view.so ]; then cp $(BUILD)/libquop_settings_view.so dist/linux/; fi

# The downloads: dist/quop-VERSION-windows-x64.zip and dist/quop_VERSION_amd64.deb.
package: dist
	cd $(BUILD) && cpack -G DEB >/dev/null
	cp $(BUILD)/quop_$(VERSION)_amd64.deb dist/
	scripts/zip-windows dist/windows $(BUILD)/packaging/windows dist/quop-$(VERSION)-windows-x64.zip
	@ls -l dist/quop_$(VERSION)_amd64.deb dist/quop-$(VERSION)-windows-x64.zip

# A native creature on the current desktop (Wayland where the compositor serves it, else X11).
run:
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || { echo "make run: no display (neither WAYLAND_DISPLAY nor DISPLAY is set); start it from a desktop session, or set DISPLAY=:0" >&2; exit 1; }
	@$(MAKE) --no-print-directory native
	$(BUILD)/quop

# A Windows creature under Wine on the current display.
run-windows:
	@[ -n "$$DISPLAY" ] || { echo "make run-windows: no display; set DISPLAY to an X server, e.g. DISPLAY=:0" >&2; exit 1; }
	@$(MAKE) --no-print-directory dist >/dev/null
	scripts/run-windows dist/windows $(WINBUILD)/wineprefix

bench: native
	$(BUILD)/tests/bench/core_bench
	$(BUILD)/tests/bench/assets_bench
	tests/bench-x11/bench.sh $(BUILD)
	tests/bench-wayland/bench.sh $(BUILD)

# A simulated week (12 M ticks at 20 a second) on a desktop that keeps changing, for one frog and
# then for ten; each run prints its seed (SOAK_ARGS="--seed S" repeats one) and its tables.
SOAK_TICKS ?= 12000000
SOAK_ARGS ?=
soak: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DQUOP_WINDOWS_BUILD=$(abspath $(WINBUILD)) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target quop_soak
	$(BUILD)/tests/soak/quop_soak --ticks $(SOAK_TICKS) --frogs 1 $(SOAK_ARGS)
	$(BUILD)/tests/soak/quop_soak --ticks $(SOAK_TICKS) --frogs 10 $(SOAK_ARGS)

# The asset readers' fuzzers, FUZZ_SECONDS each.
FUZZ_SECONDS ?= 120
fuzz: deps
	scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-* dist
