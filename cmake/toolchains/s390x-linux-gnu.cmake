# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# s390x (big-endian, long double of 113 bits: the software backend) with
# Debian's cross compiler, the tests run under user-mode emulation.
#   cmake -S . -B build-cross/s390x-linux-gnu -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
set(GLEICHUNG_CROSS_TRIPLET s390x-linux-gnu)
set(GLEICHUNG_CROSS_PROCESSOR s390x)
set(GLEICHUNG_CROSS_QEMU qemu-s390x-static)
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 0)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
