# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# POWER little-endian (Debian ppc64el) with Debian's cross compiler, the tests
# run under user-mode emulation. Its long double is a pair of doubles (106
# significand bits, the exponent range of a double): neither the x87 format
# nor a plain double, so the build must take the software backend by itself.
#   cmake -S . -B build-cross/powerpc64le-linux-gnu -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/powerpc64le-linux-gnu.cmake
set(GLEICHUNG_CROSS_TRIPLET powerpc64le-linux-gnu)
set(GLEICHUNG_CROSS_PROCESSOR ppc64le)
set(GLEICHUNG_CROSS_QEMU qemu-ppc64le-static)
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 0)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
