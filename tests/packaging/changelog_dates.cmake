# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
#
# The build's reading of the changelog's dates (cmake/ReleaseIdentity.cmake)
# for the months at both ends of the year, a day of one digit and several
# entries, newest first.
#   cmake -DSCRATCH=<folder> -P changelog_dates.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReleaseIdentity.cmake)

# check(<case> <dates expected, newest first> <trailer dates, newest first>...)
function(check case expected)
  set(text "")
  set(count 0)
  foreach(trailer IN LISTS ARGN)
    math(EXPR count "${count} + 1")
    string(APPEND text "gleichung (0.${count}) unstable; urgency=medium\n\n  * Entry.\n\n"
      " -- gleichung <gleichung@example.org>  ${trailer}\n\n")
  endforeach()
  string(MAKE_C_IDENTIFIER "${case}" file)
  file(WRITE ${SCRATCH}/${file} "${text}")
  gleichung_read_changelog(${SCRATCH}/${file})

  string(REGEX MATCHALL "date=\"[^\"]*\"" read "${GLEICHUNG_RELEASES_XML}")
  string(REGEX REPLACE "date=\"([^\"]*)\"" "\\1" read "${read}")
  list(GET expected 0 newest)
  if(NOT GLEICHUNG_RELEASE_DATE STREQUAL newest OR NOT read STREQUAL expected)
    message(SEND_ERROR "${case}: read as ${GLEICHUNG_RELEASE_DATE} (releases ${read}), "
      "expected ${newest} (releases ${expected})")
  else()
    message(STATUS "${case}: ${read}")
  endif()
endfunction()

check("January" "2027-01-01" "Fri, 01 Jan 2027 12:00:00 +0000")
check("December" "2026-12-15" "Tue, 15 Dec 2026 12:00:00 +0000")
check("a day of one digit" "2026-09-05" "Sat, 5 Sep 2026 09:30:00 +0200")
check("three entries" "2027-05-31;2027-01-01;2026-09-05"
  "Mon, 31 May 2027 12:00:00 +0000" "Fri, 01 Jan 2027 12:00:00 +0000"
  "Sat, 5 Sep 2026 09:30:00 +0200")
