# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# 32-bit ARM hard-float (Debian armhf: little-endian, long double a plain
# double, the software backend) with Debian's cross compiler, the tests run
# under user-mode emulation.
#   cmake -S . -B build-cross/arm-linux-gnueabihf -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(GLEICHUNG_CROSS_TRIPLET arm-linux-gnueabihf)
set(GLEICHUNG_CROSS_PROCESSOR armv7l)
set(GLEICHUNG_CROSS_QEMU qemu-arm-static)
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 0)
# Without the notes that structures are passed as GCC 7.1 began to pass them:
# everything here is built by one compiler.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
