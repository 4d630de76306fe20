# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
#
# The release identity, read from the one place a release writes it: the
# newest entry of debian/changelog (Debian's format, newest first; the source package and
# the CPack package both install this file). Sets
#   GLEICHUNG_RELEASE_VERSION  the newest entry's version (the project version)
#   GLEICHUNG_RELEASE_DATE     its date as YYYY-MM-DD (manual pages, metainfo)
#   GLEICHUNG_RELEASES_XML     one <release version=".." date=".."/> line per
#                              entry, newest first (the metainfo's releases)
# Included before project(), so it uses nothing that needs a language.

# gleichung_read_changelog(<changelog>): sets the three variables above from
# that file (the test of the date conversion hands it changelogs of its own).
function(gleichung_read_changelog changelog)
  # The heading of an entry ("gleichung (1.0.0) unstable; urgency=medium") and
  # its trailer (" -- name <mail>  Tue, 15 Dec 2026 12:00:00 +0000"), in file order.
  file(STRINGS ${changelog} lines
    REGEX "^gleichung \\([^)]+\\) |^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")

  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(entry "")
  set(releases "")
  unset(newest_version)
  foreach(line IN LISTS lines)
    if(line MATCHES "^gleichung \\(([^)]+)\\) ")
      if(NOT entry STREQUAL "")
        message(FATAL_ERROR "${changelog}: the entry ${entry} has no trailer line")
      endif()
      set(entry ${CMAKE_MATCH_1})
    elseif(line MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
      if(entry STREQUAL "")
        message(FATAL_ERROR "${changelog}: a trailer line without an entry: ${line}")
      endif()
      set(day ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_3})
      # The month's place in the list counts from 0; the month from 1.
      list(FIND months ${CMAKE_MATCH_2} month)
      if(month LESS 0)
        message(FATAL_ERROR "${changelog}: no month '${CMAKE_MATCH_2}' in ${line}")
      endif()
      math(EXPR month "${month} + 1")
      math(EXPR day "${day}") # "05" and "5" alike
      foreach(part month day)
        if(${part} LESS 10)
          set(${part} 0${${part}})
        endif()
      endforeach()
      set(date ${year}-${month}-${day})
      if(NOT DEFINED newest_version)
        set(newest_version ${entry})
        set(newest_date ${date})
      else()
        string(APPEND releases "\n    ")
      endif()
      string(APPEND releases "<release version=\"${entry}\" date=\"${date}\"/>")
      set(entry "")
    endif()
  endforeach()
  if(NOT DEFINED newest_version OR NOT entry STREQUAL "")
    message(FATAL_ERROR "${changelog}: no complete entry (heading and trailer line) found")
  endif()
  set(GLEICHUNG_RELEASE_VERSION ${newest_version} PARENT_SCOPE)
  set(GLEICHUNG_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(GLEICHUNG_RELEASES_XML "${releases}" PARENT_SCOPE)
endfunction()

set(_gleichung_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_gleichung_changelog})
gleichung_read_changelog(${_gleichung_changelog})
