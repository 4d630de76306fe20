# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A compiler cache where one is installed: a second build folder (the sanitizer or software
# arithmetic build, a worktree, the package build) compiles only what differs. Paths below
# the source tree are hashed relative to it, so a new clone in another folder hits the cache
# too. The relative paths it hands the compiler end up in the debug information, so a build
# that must be byte for byte the same from any folder (the reproducible package) turns it off:
# GLEICHUNG_CCACHE=OFF, or a launcher given on the command line, even an empty one.
# Precompiled headers (cmake/PrecompiledHeaders.cmake) are cached only where the cache may
# take the header's macros and its __DATE__ and __TIME__ on trust: the project uses neither
# (the hardening flags warn of the time macros). The locale (LANG, LC_*) is left out of the
# hash: it changes only the language of the compiler's messages, and a build under a German
# locale (CI's Debian 12 suite) and one under another (the package's build) share objects.
option(GLEICHUNG_CCACHE "Compile through ccache when it is installed" ON)
if(GLEICHUNG_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(GLEICHUNG_CCACHE_PROGRAM ccache)
  if(GLEICHUNG_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,locale ${GLEICHUNG_CCACHE_PROGRAM})
  endif()
endif()
