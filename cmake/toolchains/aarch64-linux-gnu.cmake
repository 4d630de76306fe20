# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# AArch64 (little-endian, long double of 113 bits: the software backend) with
# Debian's cross compiler, the tests run under user-mode emulation.
#   cmake -S . -B build-cross/aarch64-linux-gnu -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(GLEICHUNG_CROSS_TRIPLET aarch64-linux-gnu)
set(GLEICHUNG_CROSS_PROCESSOR aarch64)
set(GLEICHUNG_CROSS_QEMU qemu-aarch64-static)
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 0)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
