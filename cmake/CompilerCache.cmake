# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A compiler cache where one is installed: a second build folder (the sanitizer or software
# arithmetic build, a worktree, the package build) compiles only what differs. Paths below
# the source tree are hashed relative to it, so a new clone in another folder hits the cache
# too; the objects carry no build paths anyway (-ffile-prefix-map). GLEICHUNG_CCACHE=OFF
# turns it off, as does a launcher given on the command line.
option(GLEICHUNG_CCACHE "Compile through ccache when it is installed" ON)
if(GLEICHUNG_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(GLEICHUNG_CCACHE_PROGRAM ccache)
  if(GLEICHUNG_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        ${GLEICHUNG_CCACHE_PROGRAM})
  endif()
endif()
