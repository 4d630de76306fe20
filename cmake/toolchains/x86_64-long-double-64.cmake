# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# x86-64 with long double as a plain double, as on compilers that have no
# wider long double: the build must choose the software backend by itself.
# Runs natively; GoogleTest is built from source with the same flag, since
# the installed one assumes the other long double.
#   cmake -S . -B build-cross/x86_64-long-double-64 -DGLEICHUNG_CORE_ONLY=ON \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-long-double-64.cmake
set(CMAKE_C_FLAGS_INIT "-mlong-double-64")
set(CMAKE_CXX_FLAGS_INIT "-mlong-double-64")
set(GLEICHUNG_EXPECT_NATIVE_EXTENDED 0)
