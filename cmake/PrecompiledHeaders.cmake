# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Precompiled headers: the toolkit's and GoogleTest's headers are most of the compiling of a
# source that uses them, so each group that is compiled with the same macros parses them once
# per build folder, in a small target of its own (the donor), and the others take its
# precompiled form. GCC 12, CPU seconds with / without, each source compiled both ways in
# turn: ErrorBox.cpp 1.1 / 2.8, WindowLook.cpp 1.5 / 3.3, a core test 1.5 / 2.4; the widget
# tests in the sanitizer build 1.9-2.7 / 6.3-6.6 (test_form1_layout) and 8.7-9.0 / 10.5-12.9
# (test_controls). In the plain build the widget tests' header (toolkit, test library and
# GoogleTest: about 260 MB) took about as long to load as it saved.
#
# GCC takes a precompiled header only where every macro the donor was compiled with is
# defined the same way; a macro only the user has must not be one the headers read. So a
# donor links the same libraries (their macros) as its users and nothing more: a group is
# the targets whose macros are the donor's plus their own (GLEICHUNG_*), and the test groups
# live in the test folder they serve, as the test library names that folder in its macros
# (QT_TESTCASE_SOURCEDIR). A header the group did not precompile fails the build
# (-Winvalid-pch with the warnings as errors) instead of going slower unnoticed.
#
# The precompiled headers are seen by every source of a target, also by one that forgets to
# include what it uses; a build with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON compiles every
# source on its own includes (CI's source package build does, on each release).

# gleichung_pch_donor(<name> LIBRARIES <libraries...> HEADERS <headers...>)
function(gleichung_pch_donor name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES;HEADERS")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers of ${name} alone.\n")
  add_library(${name} OBJECT ${source})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
  gleichung_warnings(${name})
endfunction()

# gleichung_use_pch(<donor> <targets...>): the targets take the donor's precompiled headers.
function(gleichung_use_pch donor)
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS)
      target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
  endforeach()
endfunction()

# The toolkit's headers that the program's own sources use, for every target that links the
# widgets and the session bus (the program's rooms, and tests and tools built on them).
set(GLEICHUNG_PCH_TOOLKIT
  <algorithm> <functional> <memory> <optional> <string> <string_view> <utility> <vector>
  <QAccessible> <QAccessibleWidget> <QApplication> <QColor> <QDBusConnection> <QDBusMessage>
  <QDBusVariant> <QEvent> <QFontMetrics> <QIcon> <QKeyEvent> <QLabel> <QLineEdit> <QLocale>
  <QMessageBox> <QObject> <QPainter> <QPalette> <QPointer> <QPushButton> <QScreen> <QScrollArea>
  <QString> <QStringList> <QStyle> <QTimer> <QVariant> <QWidget> <QWindow>)
# The same with the test library and GoogleTest, for the widget and shell tests.
set(GLEICHUNG_PCH_TOOLKIT_TESTS ${GLEICHUNG_PCH_TOOLKIT}
  <gtest/gtest.h> <QAbstractButton> <QFile> <QImage> <QPixmap> <QScrollBar> <QSignalSpy> <QTest>)
# GoogleTest and the standard headers of the core's tests (no toolkit).
set(GLEICHUNG_PCH_CORE_TESTS
  <gtest/gtest.h> <bit> <cfloat> <cmath> <cstdint> <cstdio> <limits> <random> <string> <vector>)
