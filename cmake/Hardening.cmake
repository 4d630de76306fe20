# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
#
# Hardening as Debian builds its own packages (dpkg-buildflags with
# hardening=+all on Debian 12, plus the stack-clash and control-flow protection
# that its next release turns on by default): a position-independent
# executable, stack protectors, checked libc calls, relocations read-only and
# bound at start-up, and format checks. None of it touches floating-point code
# generation, so the numbers stay bit for bit the same.
#
# On for every optimised build, the shipped package included (its build type
# is the default RelWithDebInfo). Debug builds go without: checked libc calls
# need optimisation. The sanitizer build goes without too: the checked calls
# would stand in front of the ones AddressSanitizer intercepts.
option(GLEICHUNG_HARDENING "Build with the distribution's hardening flags (optimised builds)" ON)
# GLEICHUNG_HARDENED: whether the program is built hardened, decided here once
# for the tests and the packaging (a multi-config generator counts as hardened:
# its packages are made from an optimised configuration).
if(GLEICHUNG_HARDENING AND NOT GLEICHUNG_SANITIZE AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(GLEICHUNG_HARDENED ON)
else()
  set(GLEICHUNG_HARDENED OFF)
endif()
if(NOT GLEICHUNG_HARDENING OR GLEICHUNG_SANITIZE)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

set(_gleichung_optimised $<NOT:$<CONFIG:Debug>>)
set(_gleichung_hardening_compile -Wformat -Werror=format-security -Wdate-time)
set(_gleichung_hardening_link)

# A position-independent executable: the compilers of most distributions make
# one by default; where not, ask for it.
check_cxx_source_compiles("#ifndef __PIE__\n#error not PIE\n#endif\nint main() { return 0; }"
  GLEICHUNG_COMPILER_DEFAULTS_TO_PIE)
if(NOT GLEICHUNG_COMPILER_DEFAULTS_TO_PIE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

check_cxx_compiler_flag(-fstack-protector-strong GLEICHUNG_HAS_STACK_PROTECTOR_STRONG)
if(GLEICHUNG_HAS_STACK_PROTECTOR_STRONG)
  list(APPEND _gleichung_hardening_compile -fstack-protector-strong)
endif()
# Probes the stack page by page when a frame is large, so it cannot jump over
# the guard page into another mapping.
check_cxx_compiler_flag(-fstack-clash-protection GLEICHUNG_HAS_STACK_CLASH_PROTECTION)
if(GLEICHUNG_HAS_STACK_CLASH_PROTECTION)
  list(APPEND _gleichung_hardening_compile -fstack-clash-protection)
endif()
# Intel CET (indirect branch tracking, shadow stack): x86 only. The linker
# marks the program as protected only when every object is; Debian 12's C
# start files are not, so the mark is missing there though our code has it.
check_cxx_compiler_flag(-fcf-protection GLEICHUNG_HAS_CF_PROTECTION)
if(GLEICHUNG_HAS_CF_PROTECTION)
  list(APPEND _gleichung_hardening_compile -fcf-protection)
endif()
check_linker_flag(CXX "LINKER:-z,relro,-z,now" GLEICHUNG_HAS_RELRO_NOW)
if(GLEICHUNG_HAS_RELRO_NOW)
  list(APPEND _gleichung_hardening_link "LINKER:-z,relro,-z,now")
endif()

# Undefine first: a compiler that sets its own level would warn of a redefinition.
# Flags handed in by the packager (dpkg-buildflags through CXXFLAGS/CPPFLAGS in
# the source package's build, debian/rules) keep their own level: ours would
# come after theirs and win. The other flags above only repeat theirs.
if(NOT CMAKE_CXX_FLAGS MATCHES "-D_FORTIFY_SOURCE=")
  list(APPEND _gleichung_hardening_compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
foreach(flag IN LISTS _gleichung_hardening_compile)
  add_compile_options($<${_gleichung_optimised}:${flag}>)
endforeach()
foreach(flag IN LISTS _gleichung_hardening_link)
  add_link_options($<${_gleichung_optimised}:${flag}>)
endforeach()
