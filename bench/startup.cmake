# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Start-up benchmark: gleichung against two yardsticks, a minimal Qt Widgets
# window and a plain window with the same content written by hand.
add_executable(minimal_window ${CMAKE_CURRENT_LIST_DIR}/minimal_window.cpp)
target_link_libraries(minimal_window PRIVATE Qt6::Widgets)

find_library(XCB_LIBRARY xcb REQUIRED)
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/startup.cpp)
target_link_libraries(bench_startup PRIVATE ${XCB_LIBRARY})
gleichung_warnings(bench_startup)

# The yardsticks of the timings, which a sanitizer build does not take.
if(NOT GLEICHUNG_SANITIZE)
  add_executable(plain_window ${CMAKE_CURRENT_LIST_DIR}/plain_window.cpp)
  target_link_libraries(plain_window PRIVATE Qt6::Widgets)

  # The program as it is, plus the toolkit's translations loaded at start-up.
  add_executable(gleichung_translated ${PROJECT_SOURCE_DIR}/app/main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/with_translations.cpp)
  target_link_libraries(gleichung_translated PRIVATE gleichung_app)
  gleichung_use_pch(gleichung_pch_toolkit gleichung_translated)
endif()

# The start-up cost held by a test: gleichung may execute at most 2 % more
# instructions up to its mapped idle window than the plain window with the same
# content, and the plain window at most 35 % more than the minimal one (a check
# of the yardstick itself). A change that needs more is told by how much; one
# that raises a bound says why. Counted by callgrind, which does not mix with
# the sanitizers; the forced software arithmetic starts the same code.
if(NOT GLEICHUNG_SANITIZE AND NOT GLEICHUNG_SOFT_EXTENDED)
  add_test(NAME perf.startup_instructions
    COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/x11session.sh $<TARGET_FILE:bench_startup>
            --instructions --runs 1 --max-vs-plain 1.02 --max-plain-vs-minimal 1.35
            $<TARGET_FILE:gleichung> $<TARGET_FILE:plain_window> $<TARGET_FILE:minimal_window>)
  set_tests_properties(perf.startup_instructions PROPERTIES LABELS perf TIMEOUT 900
    ENVIRONMENT "X11SESSION_WINDOW_MANAGER=none;LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;QT_QPA_PLATFORM=xcb")
  # The same bound with a settings portal on the session bus, which the program
  # asks at start (a dark scheme and an accent colour): the answer costs no more.
  # The portal is the end-to-end tests' stand-in (with_portal.sh).
  add_test(NAME perf.startup_instructions_portal
    COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/x11session.sh
            ${CMAKE_CURRENT_LIST_DIR}/with_portal.sh $<TARGET_FILE:bench_startup>
            --instructions --runs 1 --max-vs-plain 1.02 --max-plain-vs-minimal 1.35
            $<TARGET_FILE:gleichung> $<TARGET_FILE:plain_window> $<TARGET_FILE:minimal_window>)
  set_tests_properties(perf.startup_instructions_portal PROPERTIES LABELS perf TIMEOUT 900
    ENVIRONMENT "X11SESSION_WINDOW_MANAGER=none;LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8;QT_QPA_PLATFORM=xcb;GLEICHUNG_PORTAL_NAMES=${GLEICHUNG_E2E_BINARY_DIR}/portal_names.json")
endif()

# Its scratch files go to TMPDIR, with a stand-in for valgrind (quick, and in
# the sanitizer builds too).
add_test(NAME bench.startup_scratch_files_in_tmpdir
  COMMAND ${PROJECT_SOURCE_DIR}/tests/e2e/x11session.sh ${CMAKE_CURRENT_LIST_DIR}/startup_scratch.sh
          $<TARGET_FILE:bench_startup> $<TARGET_FILE:minimal_window>)
set_tests_properties(bench.startup_scratch_files_in_tmpdir PROPERTIES LABELS bench TIMEOUT 120
  ENVIRONMENT "X11SESSION_WINDOW_MANAGER=none;QT_QPA_PLATFORM=xcb")
