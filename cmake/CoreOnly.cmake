# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The number core and its tests without Qt (GLEICHUNG_CORE_ONLY): what the
# cross builds for other CPUs compile and run.
#
# Under emulation the test programs read locales through the target's C
# library. Its locale files depend on the byte order, so the locales the
# tests use are compiled here for the target and handed to the emulated
# programs through LOCPATH.
if(CMAKE_CROSSCOMPILING)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "a cross build of the tests needs CMAKE_CROSSCOMPILING_EMULATOR "
                        "(the toolchain files in cmake/toolchains set it)")
  endif()
  if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
    set(byte_order --big-endian)
  else()
    set(byte_order --little-endian)
  endif()
  find_program(GLEICHUNG_LOCALEDEF localedef REQUIRED)
  set(GLEICHUNG_TARGET_LOCALES ${CMAKE_BINARY_DIR}/locale)
  file(MAKE_DIRECTORY ${GLEICHUNG_TARGET_LOCALES})
  foreach(locale_def IN ITEMS "de_DE UTF-8" "C UTF-8")
    string(REPLACE " " ";" locale_def ${locale_def})
    list(GET locale_def 0 input)
    list(GET locale_def 1 charmap)
    set(out ${GLEICHUNG_TARGET_LOCALES}/${input}.${charmap})
    if(NOT EXISTS ${out}/LC_NUMERIC)
      execute_process(
        COMMAND ${GLEICHUNG_LOCALEDEF} ${byte_order} -i ${input} -f ${charmap} ${out}
        RESULT_VARIABLE rc OUTPUT_QUIET)
      if(NOT rc EQUAL 0 OR NOT EXISTS ${out}/LC_NUMERIC)
        message(FATAL_ERROR "localedef could not compile ${input}.${charmap} for the target "
                            "(Debian: apt install locales)")
      endif()
    endif()
  endforeach()
  # qemu-user hands the variable to the emulated program only.
  if(CMAKE_CROSSCOMPILING_EMULATOR MATCHES "qemu")
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -E LOCPATH=${GLEICHUNG_TARGET_LOCALES})
  else()
    message(WARNING "not qemu-user: the emulated tests use the locales of the build machine")
  endif()
endif()

add_subdirectory(core)
add_subdirectory(tests/support)
add_subdirectory(tests/core)
add_subdirectory(tests/soft)
add_subdirectory(tests/cross)
