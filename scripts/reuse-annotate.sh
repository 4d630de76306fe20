#!/bin/sh
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# Gives every tracked file that states no licence yet the project's SPDX header
# (.reuse/templates/header.jinja2); files that already carry one are left as
# they are. Images, test data and the fuzz seeds are covered by .reuse/dep5.
# Then `reuse lint` (or `ctest -R reuse`) checks the whole tree.
#   scripts/reuse-annotate.sh
set -eu
cd "$(dirname "$0")/.."
annotate() {
  xargs -0 -r reuse annotate --copyright "The gleichung developers" --year 2026 --license MIT \
    --template header --skip-existing "$@"
}
git ls-files -z -- . ':!:*.png' ':!:*.svg' ':!:*.json' ':!:fuzz/corpus/' ':!:LICENSE' ':!:LICENSES/' ':!:.reuse/' |
  annotate --skip-unrecognised
# Files reuse cannot tell the comment style of by their name: # comments.
git ls-files -z -- .clang-format .ci/run '*.supp' | annotate --style python
reuse lint
