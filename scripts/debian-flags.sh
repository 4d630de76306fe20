#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Prints the CMake options with which the Debian package's build (debian/rules, debhelper)
# compiles this source tree on the release this runs on, for a build folder of one's own:
# build type None, the flags of dpkg-buildflags with the rules' DEB_BUILD_MAINT_OPTIONS (and
# CPPFLAGS after CXXFLAGS, as debhelper hands them to CMake), no precompiled headers. Values
# are quoted for a shell, e.g.
#
#   make test CMAKE_FLAGS="$(scripts/debian-flags.sh)"
#
# CI builds its suite so: with a build folder one level below the source tree, as the
# package's obj-<triplet> is, every object compiles from the same command line, and the
# package's build then takes them from the compiler cache instead of compiling it all again.
# dpkg-buildflags reads the environment as it does in the package's build
# (DEB_CXXFLAGS_APPEND=-Werror, say) and names the current folder in its -ffile-prefix-map:
# run it from the source tree.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
if [ "$PWD" != "$src" ]; then
    echo "$0: run it from the source tree ($src): dpkg-buildflags maps the current folder" >&2
    exit 2
fi
maint=$(sed -n 's/^export DEB_BUILD_MAINT_OPTIONS *= *//p' "$src/debian/rules")
flags() { DEB_BUILD_MAINT_OPTIONS=$maint dpkg-buildflags --get "$1"; }
cxx="$(flags CXXFLAGS) $(flags CPPFLAGS)"
ld=$(flags LDFLAGS)
for value in "$cxx" "$ld"; do
    [[ $value != *"'"* ]] || { echo "$0: a quote in the flags: $value" >&2; exit 1; }
done
# The project's own options as the package's build has them (a build folder keeps what it
# was given before): warnings as errors come with the flags, as DEB_CXXFLAGS_APPEND=-Werror
# gives them to both builds, not as a second -Werror of our own.
printf '%s ' -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS='$cxx'" "-DCMAKE_EXE_LINKER_FLAGS='$ld'" \
    -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DGLEICHUNG_WERROR=OFF
echo
