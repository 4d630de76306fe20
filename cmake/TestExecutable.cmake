# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The environment of the end-to-end tests: the German locale the window reads
# its decimal separator from, LeakSanitizer's suppressions of what is not ours
# (the sanitizer build), on X11 the toolkit's X11 plugin, and the window's
# layout for the scripts (GLEICHUNG_E2E_LAYOUT, written by tests/e2e/ from the
# layout table; tests/e2e/layout_lib.sh reads it).
set(GLEICHUNG_E2E_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/e2e)
set(GLEICHUNG_E2E_BINARY_DIR ${PROJECT_BINARY_DIR}/tests/e2e)
set(GLEICHUNG_E2E_LAYOUT ${GLEICHUNG_E2E_BINARY_DIR}/layout.sh)

# gleichung_lsan_suppressions(<session> <parts...>): writes the suppressions
# of a kind of session, lsan_<session>.supp in the build's tests/e2e/: the
# part every session shares (tests/e2e/lsan.supp), then the given parts.
function(gleichung_lsan_suppressions session)
  set(text "")
  foreach(part lsan.supp ${ARGN})
    set(file ${GLEICHUNG_E2E_DIR}/${part})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} content)
    if(NOT text STREQUAL "")
      string(REGEX REPLACE "# SPDX-[^\n]*\n" "" content "${content}")
    endif()
    string(APPEND text "${content}")
  endforeach()
  file(CONFIGURE OUTPUT ${GLEICHUNG_E2E_BINARY_DIR}/lsan_${session}.supp CONTENT "${text}" @ONLY)
endfunction()
gleichung_lsan_suppressions(x11 lsan_x11.supp)
gleichung_lsan_suppressions(screen_reader lsan_x11.supp lsan_screen_reader.supp)
gleichung_lsan_suppressions(wayland lsan_wayland.supp)

set(GLEICHUNG_E2E_WAYLAND_ENVIRONMENT
  "LC_ALL=de_DE.UTF-8;GLEICHUNG_E2E_LAYOUT=${GLEICHUNG_E2E_LAYOUT}"
  "LSAN_OPTIONS=suppressions=${GLEICHUNG_E2E_BINARY_DIR}/lsan_wayland.supp")
set(_gleichung_x11 "QT_QPA_PLATFORM=xcb;LC_ALL=de_DE.UTF-8;GLEICHUNG_E2E_LAYOUT=${GLEICHUNG_E2E_LAYOUT}")
set(GLEICHUNG_E2E_X11_ENVIRONMENT
  "${_gleichung_x11};LSAN_OPTIONS=suppressions=${GLEICHUNG_E2E_BINARY_DIR}/lsan_x11.supp")
set(GLEICHUNG_E2E_SCREEN_READER_ENVIRONMENT
  "${_gleichung_x11};LSAN_OPTIONS=suppressions=${GLEICHUNG_E2E_BINARY_DIR}/lsan_screen_reader.supp")

# gleichung_test_executable(<target> <sources...>
#     [LIBRARIES <libraries...>] [DEFINITIONS <definitions...>]
#     [DISCOVER [PREFIX <prefix>] [SUFFIX <suffix>] [ENVIRONMENT <VAR=value>...]
#               [LABELS <labels...>] [TIMEOUT <seconds>] [DISCOVERY_TIMEOUT <seconds>]])
#
# A GoogleTest program of the project: built with the project's warnings,
# linked with the shared test support, and with DISCOVER each of its tests
# registered with CTest under its own name.
function(gleichung_test_executable target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DISCOVER" "PREFIX;SUFFIX;TIMEOUT;DISCOVERY_TIMEOUT"
                        "LIBRARIES;DEFINITIONS;ENVIRONMENT;LABELS")
  add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} gleichung_test_support)
  if(arg_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${arg_DEFINITIONS})
  endif()
  gleichung_warnings(${target})
  if(NOT arg_DISCOVER)
    return()
  endif()

  set(discovery TEST_LIST ${target}_TESTS)
  if(DEFINED arg_PREFIX)
    list(APPEND discovery TEST_PREFIX ${arg_PREFIX})
  endif()
  if(DEFINED arg_SUFFIX)
    list(APPEND discovery TEST_SUFFIX ${arg_SUFFIX})
  endif()
  if(DEFINED arg_DISCOVERY_TIMEOUT)
    list(APPEND discovery DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  gtest_discover_tests(${target} ${discovery})

  # The properties of the discovered tests are set by a file that CTest reads
  # after the discovered list: gtest_discover_tests's own PROPERTIES take one
  # value per property, so of several variables only the first would arrive.
  set(properties)
  foreach(property ENVIRONMENT LABELS TIMEOUT)
    if(DEFINED arg_${property})
      string(APPEND properties " ${property} [==[${arg_${property}}]==]")
    endif()
  endforeach()
  if(properties)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
    file(WRITE ${file} "foreach(test IN LISTS ${target}_TESTS)\n"
                       "  set_tests_properties(\"\${test}\" PROPERTIES${properties})\n"
                       "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()
