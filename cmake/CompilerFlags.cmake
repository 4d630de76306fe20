# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The compiler flags of the project's own code, here and in the fuzz build
# (fuzz/CMakeLists.txt): the arithmetic exactly as written, and the warnings.

# The numbers must be computed exactly as written: no contraction into fused
# multiply-adds and no value-changing optimisations anywhere in the tree.
add_compile_options(-ffp-contract=off -fno-fast-math)

# Warnings for our own targets (not for third-party code); errors with
# GLEICHUNG_WERROR.
function(gleichung_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow
    $<$<BOOL:${GLEICHUNG_WERROR}>:-Werror>)
endfunction()
