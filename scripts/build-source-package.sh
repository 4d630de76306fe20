#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Builds the Debian source package and its binary packages the Debian way and checks them, on
# the release this runs on (as root, or with sudo for the installs):
#
#   scripts/build-source-package.sh [work folder]      (default: build-source-package)
#   scripts/debian-tree.sh trixie scripts/build-source-package.sh /build/source-package
#
# 1. installs what is missing: the build dependencies of debian/control and the tools below;
# 2. copies the tree's files (tracked and new ones, not ignored ones) to
#    <work>/gleichung-<version> and runs `dpkg-buildpackage -us -uc` there: the source package
#    (3.0 native) and the binary packages, the suite of debian/rules run by dh_auto_test. The
#    results land in <work>, beside the copy;
# 3. lintian of this release, pedantic, on the .changes (the .dsc, the source, the .debs):
#    any error or warning fails;
# 4. the CPack package from the same build folder, and the two packages' file lists compared:
#    they must install the same files with the same modes;
# 5. installs the package with apt and runs the checks of tests/packaging on it (control
#    fields and dependencies, files, manual pages, hardening, desktop file and metainfo, the
#    program started in a private X session);
# 6. the autopkgtest of debian/tests, with autopkgtest's null runner (on this system).
#
# JOBS (default: nproc) is the build's parallelism. A compiler cache is used where ccache is
# installed (cmake/CompilerCache.cmake), the user's own: debhelper gives the build a HOME of
# its own, so its folder is handed in.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$src/build-source-package}")
# The work folder is emptied first: never the source tree or a folder holding it.
if [[ $src/ == "${work%/}/"* ]]; then
    echo "$0: the work folder $work holds the source tree; choose another" >&2
    exit 2
fi
jobs=${JOBS:-$(nproc)}
SUDO=$([ "$(id -u)" = 0 ] || echo sudo)

step_start=$SECONDS
step() {
    echo "build-source-package: $* (after $((SECONDS - step_start)) s)"
}

# ---- 1. packages ---------------------------------------------------------------------------
# The tools of the steps below; the build dependencies come from debian/control.
tools=(dpkg-dev debhelper lintian devscripts binutils file man-db appstream desktop-file-utils
       xvfb xauth openbox x11-utils xdotool wmctrl xclip autopkgtest)
"$src/scripts/install-missing.sh" --build-dep "$src" "${tools[@]}"

# ---- 2. the build --------------------------------------------------------------------------
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -SVersion)
arch=$(dpkg --print-architecture)
copy=$work/gleichung-$version
step "building gleichung $version in $copy"
rm -rf "$work"
"$src/scripts/copy-sources.sh" "$src" "$copy"
if command -v ccache >/dev/null; then
    CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
    export CCACHE_DIR
fi
(cd "$copy" && dpkg-buildpackage -us -uc -j"$jobs") >"$work/build.log" 2>&1 || {
    tail -n 200 "$work/build.log" >&2
    echo "FAIL: dpkg-buildpackage (the whole log: $work/build.log)" >&2
    exit 1
}
grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$work/build.log" || true
changes=$work/gleichung_${version}_$arch.changes
deb=$work/gleichung_${version}_$arch.deb
ls -l "$work"/*.dsc "$work"/*.tar.* "$work"/*.deb "$changes"

# ---- 3. lintian ----------------------------------------------------------------------------
step "lintian $(dpkg-query -W -f='${Version}' lintian) --pedantic on $(basename "$changes")"
# Tags go to standard output (lintian's own notes, such as its advice against running as
# root, to standard error). Info and pedantic tags are shown; errors and warnings fail.
lintian --pedantic --display-info --display-experimental --show-overrides --fail-on error,warning \
    "$changes" | tee "$work/lintian.log"
step "lintian: no error and no warning"

# ---- 4. the same files as the CPack package ------------------------------------------------
step "the CPack package from the same build"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -STimestamp) \
    cpack --config "$copy/obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)/CPackConfig.cmake" \
    -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
"$src/tests/packaging/same_files.sh" "$deb" "$work"/cpack/gleichung_*.deb

# ---- 5. installed and checked --------------------------------------------------------------
step "installing $(basename "$deb")"
# A package this run installs is removed again at the end (one that was there stays).
if ! dpkg-query -W -f='${Status}' gleichung 2>/dev/null | grep -q "ok installed"; then
    trap '$SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=900 gleichung >/dev/null 2>&1 || true' EXIT
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=900 --reinstall "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; exit 1; }
checks=$src/tests/packaging
status=0
run() {
    echo "--- $*"
    "$@" || { echo "FAIL: $*" >&2; status=1; }
}
# The package's directory for the scripts that unpack it: the .deb alone (not the dbgsym one).
mkdir -p "$work/deb"
ln -sf "$deb" "$work/deb/"
run "$checks/check_deb.sh" "$work/deb" "$version"
run "$checks/man_pages.sh" "$work/deb" "$version"
run "$checks/hardening_deb.sh" "$work/deb"
# The installed files themselves: the desktop file and metainfo as the system has them.
run "$checks/validate_metadata.sh" /usr/share/applications/org.example.gleichung.desktop \
    /usr/share/metainfo/org.example.gleichung.metainfo.xml "$src/LICENSE" "$version"
run "$src/tests/e2e/x11session.sh" "$checks/run_installed.sh" "$work/deb"
[ $status = 0 ] || exit 1

# ---- 6. the autopkgtest --------------------------------------------------------------------
step "autopkgtest (null runner) on the installed package"
# The source tree as unpacked from the .dsc, and the built package to test.
rm -rf "$work/autopkgtest"
autopkgtest --output-dir "$work/autopkgtest" "$deb" "$copy/" -- null >"$work/autopkgtest.log" 2>&1 || {
    tail -n 60 "$work/autopkgtest.log" >&2
    echo "FAIL: autopkgtest (the whole log: $work/autopkgtest.log)" >&2
    exit 1
}
cat "$work/autopkgtest/summary"
step "done: gleichung $version built, lintian-clean, installed and checked"
