# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
#
# The number core's sources, named once for every build of them: the core
# library (core/), the fuzz targets (fuzz/), the second copy with the software
# backend in bench_backends (bench/backends.cmake) and the software backend
# alone without 128-bit integers (tests/soft/).
get_filename_component(GLEICHUNG_CORE_DIR ${CMAKE_CURRENT_LIST_DIR}/../core ABSOLUTE)
set(GLEICHUNG_CORE_INCLUDE_DIR ${GLEICHUNG_CORE_DIR}/include)
# The software backend of the extended arithmetic.
set(GLEICHUNG_CORE_SOFT_SOURCE ${GLEICHUNG_CORE_DIR}/src/SoftExtended.cpp)
set(GLEICHUNG_CORE_SOURCES
  ${GLEICHUNG_CORE_DIR}/src/DecimalPoint.cpp
  ${GLEICHUNG_CORE_DIR}/src/Exceptions.cpp
  ${GLEICHUNG_CORE_DIR}/src/Extended.cpp
  ${GLEICHUNG_CORE_DIR}/src/ExtendedEnvironment.cpp
  ${GLEICHUNG_CORE_DIR}/src/FormatRoot.cpp
  ${GLEICHUNG_CORE_DIR}/src/ParseCoefficient.cpp
  ${GLEICHUNG_CORE_DIR}/src/PowersOfTen.cpp
  ${GLEICHUNG_CORE_SOFT_SOURCE}
  ${GLEICHUNG_CORE_DIR}/src/SolveQuadratic.cpp
)
