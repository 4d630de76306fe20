# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# GoogleTest built from its sources by this project's compiler, once per build
# folder: a cross build cannot link the libraries installed for the build
# machine. Provides the same targets as find_package(GTest).
if(NOT EXISTS ${GLEICHUNG_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GLEICHUNG_GTEST_SOURCE=${GLEICHUNG_GTEST_SOURCE} holds no GoogleTest sources "
                      "(Debian: apt install googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(${GLEICHUNG_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
