# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# gleichung: `make run` builds and starts the program, `make test` builds and runs every test.
# Both install what is missing first (Debian 12 or 13, as root); a warm machine downloads nothing.

BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=

# Plasma's platform theme for Qt 6, for the KDE tests: Debian 13's plasma-integration (6.x); Debian
# 12's (5.27) serves Qt 5 only, so there the tests take the toolkit's own KDE support instead.
PLASMA_QT6 := $(shell apt-cache show --no-all-versions plasma-integration 2>/dev/null | \
                grep -q '^Depends:.*libqt6core6' && echo plasma-integration)

# Everything the build, the tests and the program need from Debian.
PACKAGES := cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev libgtest-dev libgmock-dev \
            googletest libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra locales \
            xvfb xauth xdotool openbox wmctrl xclip x11-utils clang libclang-rt-dev \
            desktop-file-utils appstream dpkg-dev file qt6-translations-l10n weston qt6-wayland valgrind \
            qt6-gtk-platformtheme xsettingsd gnome-themes-extra orca lintian devscripts reuse man-db \
            dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0 clang-format ccache \
            xdg-desktop-portal xdg-desktop-portal-gtk xdg-desktop-portal-gnome libglib2.0-bin gsettings-desktop-schemas \
            kde-style-breeze $(PLASMA_QT6)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps locale configure build run test bench screenshot deb clean format-check

all: build

deps:
	@scripts/install-missing.sh $(PACKAGES)

# The tests read the decimal separator from a real German locale.
locale: deps
	@locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$$' || { \
	  echo "Generating the locale de_DE.UTF-8"; \
	  $(SUDO) sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen; \
	  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $(SUDO) tee -a /etc/locale.gen >/dev/null; \
	  $(SUDO) locale-gen >/dev/null; }

# Configures a new build folder, and an existing one whenever flags are given,
# so that they always reach the build (a cached build folder keeps them).
configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  cmake -S . -B $(BUILD) $(CMAKE_FLAGS); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "gleichung is a desktop program and no display is available here."; \
	  echo "Start it on a desktop, or run it in a virtual X server:  xvfb-run -a $(BUILD)/app/gleichung"; \
	  exit 1; \
	fi
	$(BUILD)/app/gleichung

test: locale build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# The core's benchmarks, then start-up time and memory against a minimal Qt window (Xvfb).
bench: build
	$(BUILD)/bench/bench_core
	bench/startup.sh $(BUILD)

# Redraws docs/window.png: the main window in its input state (offscreen, no display needed),
# and docs/window-dark.png and docs/window-high-contrast.png: the same under GNOME's dark theme
# and under its HighContrastInverse theme (in a private X session).
screenshot: configure
	scripts/screenshot-window.sh $(BUILD)

# The Debian package $(BUILD)/gleichung_<version>_<arch>.deb (install it with apt install ./<file>).
deb: build
	cd $(BUILD) && cpack -G DEB

# Every tracked C++ source as .clang-format has it (CI checks this first).
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf $(BUILD)

# ---- The suite on the other Debian release ---------------------------------------------------
# `make test` inside a Debian 13 (test-trixie) or Debian 12 (test-bookworm) system tree that
# scripts/debian-tree.sh keeps between runs in /var/cache/gleichung-ci (made with debootstrap
# where it is missing; needs root or sudo). The source is bound at /src and the build folder
# (TREE_BUILD, default /build/<release>) lives in the tree, so the next run reuses it, also
# from a new clone.
.PHONY: test-trixie test-bookworm

test-trixie test-bookworm: test-%:
	scripts/debian-tree.sh $* make test BUILD=$(or $(TREE_BUILD),/build/$*) JOBS=$(JOBS) \
	  CMAKE_FLAGS='$(CMAKE_FLAGS)' CTEST_FLAGS='$(CTEST_FLAGS)'

# ---- Cross builds of the core --------------------------------------------------------------
# The number core and its tests built for other CPUs and run under user-mode emulation
# (AArch64, big-endian s390x, 32-bit x86, POWER little-endian with its double-double long
# double, 32-bit ARM hard-float) and for x86-64 with a 64-bit long double, each with its
# toolchain file from cmake/toolchains/, one build folder and one GoogleTest build per
# target. The window is not built. `make cross-test` installs its own packages.
CROSS_PACKAGES := cmake make g++ googletest locales qemu-user-static \
                  g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu \
                  g++-powerpc64le-linux-gnu g++-arm-linux-gnueabihf
CROSS_TARGETS  := aarch64-linux-gnu s390x-linux-gnu i686-linux-gnu powerpc64le-linux-gnu \
                  arm-linux-gnueabihf x86_64-long-double-64
CROSS_BUILD    ?= build-cross
CROSS_CTEST_FLAGS ?=
# The `long` sweeps repeat the default run's cases fifty times over; under emulation they
# take minutes per target and add nothing target-specific, so they are not built here. Nor
# is debug information (about a fifth of the compile; nothing reads it under emulation):
# the code is optimised as in every other build.
CROSS_CMAKE_FLAGS := -DGLEICHUNG_LONG_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                     -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -DNDEBUG'

.PHONY: cross-deps cross-packages cross-test $(CROSS_TARGETS:%=cross-test-%)

# The packages alone, for CI to install them early, beside other work.
cross-packages:
	@echo $(CROSS_PACKAGES)

cross-deps:
	@$(MAKE) --no-print-directory locale PACKAGES="$(CROSS_PACKAGES)"

cross-test: $(CROSS_TARGETS:%=cross-test-%)

$(CROSS_TARGETS:%=cross-test-%): cross-test-%: cross-deps
	@if [ ! -f $(CROSS_BUILD)/$*/CMakeCache.txt ] || [ -n "$(strip $(CMAKE_FLAGS))" ]; then \
	  cmake -S . -B $(CROSS_BUILD)/$* \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/$*.cmake -DGLEICHUNG_CORE_ONLY=ON \
	  -DGLEICHUNG_GTEST_SOURCE=/usr/src/googletest $(CROSS_CMAKE_FLAGS) $(CMAKE_FLAGS); fi
	cmake --build $(CROSS_BUILD)/$* -j $(JOBS)
	cd $(CROSS_BUILD)/$* && ctest --output-on-failure -j $(JOBS) $(CROSS_CTEST_FLAGS)
