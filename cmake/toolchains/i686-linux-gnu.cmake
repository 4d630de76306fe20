# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# 32-bit x86 (the x87 backend under the 32-bit calling convention, where the
# compiler evaluates double expressions on the x87 as well) with Debian's
# cross compiler, the tests run under user-mode emulation: the kernel of a
# 64-bit machine may not run 32-bit programs.
#   cmake -S . -B build-cross/i686-linux-gnu -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
set(GLEICHUNG_CROSS_TRIPLET i686-linux-gnu)
set(GLEICHUNG_CROSS_PROCESSOR i686)
set(GLEICHUNG_CROSS_QEMU qemu-i386-static)
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 1)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
