# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
#
# The release identity, read from the one place a release writes it: the
# newest entry of debian/changelog (Debian's format, newest first; the source
# package and the CPack package both install this file). Sets
#   GLEICHUNG_RELEASE_VERSION  the newest entry's version (the project version)
#   GLEICHUNG_RELEASE_DATE     its date as YYYY-MM-DD (manual pages, metainfo)
#   GLEICHUNG_RELEASES_XML     one <release version=".." date=".."/> line per
#                              entry, newest first (the metainfo's releases)
# Included before project(), so it uses nothing that needs a language.

set(_gleichung_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_gleichung_changelog})

# The heading of an entry ("gleichung (1.0.0) unstable; urgency=medium") and its
# trailer (" -- name <mail>  Tue, 15 Dec 2026 12:00:00 +0000"), in file order.
file(STRINGS ${_gleichung_changelog} _gleichung_lines
  REGEX "^gleichung \\([^)]+\\) |^ -- .*  [A-Z][a-z][a-z], [0-9]+ [A-Z][a-z][a-z] [0-9]+ ")

set(_gleichung_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(_gleichung_version "")
set(GLEICHUNG_RELEASES_XML "")
unset(GLEICHUNG_RELEASE_VERSION)
foreach(_gleichung_line IN LISTS _gleichung_lines)
  if(_gleichung_line MATCHES "^gleichung \\(([^)]+)\\) ")
    if(NOT _gleichung_version STREQUAL "")
      message(FATAL_ERROR "debian/changelog: the entry ${_gleichung_version} has no trailer line")
    endif()
    set(_gleichung_version ${CMAKE_MATCH_1})
  elseif(_gleichung_line MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    if(_gleichung_version STREQUAL "")
      message(FATAL_ERROR "debian/changelog: a trailer line without an entry: ${_gleichung_line}")
    endif()
    set(_gleichung_day ${CMAKE_MATCH_1})
    set(_gleichung_year ${CMAKE_MATCH_3})
    list(FIND _gleichung_months ${CMAKE_MATCH_2} _gleichung_month)
    if(_gleichung_month LESS 0)
      message(FATAL_ERROR "debian/changelog: no month '${CMAKE_MATCH_2}' in ${_gleichung_line}")
    endif()
    math(EXPR _gleichung_month "${_gleichung_month} + 1")
    math(EXPR _gleichung_day "${_gleichung_day}") # "05" and "5" alike
    foreach(_gleichung_part _gleichung_month _gleichung_day)
      if(${_gleichung_part} LESS 10)
        set(${_gleichung_part} 0${${_gleichung_part}})
      endif()
    endforeach()
    set(_gleichung_date ${_gleichung_year}-${_gleichung_month}-${_gleichung_day})
    if(NOT DEFINED GLEICHUNG_RELEASE_VERSION)
      set(GLEICHUNG_RELEASE_VERSION ${_gleichung_version})
      set(GLEICHUNG_RELEASE_DATE ${_gleichung_date})
    else()
      string(APPEND GLEICHUNG_RELEASES_XML "\n    ")
    endif()
    string(APPEND GLEICHUNG_RELEASES_XML
      "<release version=\"${_gleichung_version}\" date=\"${_gleichung_date}\"/>")
    set(_gleichung_version "")
  endif()
endforeach()
if(NOT DEFINED GLEICHUNG_RELEASE_VERSION OR NOT _gleichung_version STREQUAL "")
  message(FATAL_ERROR "debian/changelog: no complete entry (heading and trailer line) found")
endif()
