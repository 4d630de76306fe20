# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# bench_backends: `Rechnen` with the x87 backend and the software backend in
# one program. The core is compiled a second time with the software backend
# forced and its namespace renamed, so that both can be linked together.
if(NOT GLEICHUNG_SOFT_EXTENDED AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  set(_gleichung_soft_definitions GLEICHUNG_SOFT_EXTENDED=1 gleichung=gleichung_soft)

  add_library(gleichung_core_soft_bench STATIC ${GLEICHUNG_CORE_SOURCES})
  target_include_directories(gleichung_core_soft_bench PUBLIC ${GLEICHUNG_CORE_INCLUDE_DIR})
  target_compile_definitions(gleichung_core_soft_bench PRIVATE ${_gleichung_soft_definitions})
  target_compile_features(gleichung_core_soft_bench PUBLIC cxx_std_20)
  gleichung_warnings(gleichung_core_soft_bench)

  add_library(bench_backends_software OBJECT ${CMAKE_CURRENT_LIST_DIR}/bench_backends.cpp)
  target_include_directories(bench_backends_software PRIVATE ${GLEICHUNG_CORE_INCLUDE_DIR})
  target_compile_definitions(bench_backends_software PRIVATE ${_gleichung_soft_definitions}
                             GLEICHUNG_BENCH_SOFTWARE_PART=1)
  target_compile_features(bench_backends_software PRIVATE cxx_std_20)
  gleichung_warnings(bench_backends_software)

  add_executable(bench_backends ${CMAKE_CURRENT_LIST_DIR}/bench_backends.cpp
                 $<TARGET_OBJECTS:bench_backends_software>)
  target_link_libraries(bench_backends PRIVATE gleichung_core gleichung_core_soft_bench
                        benchmark::benchmark)
  gleichung_warnings(bench_backends)
endif()
