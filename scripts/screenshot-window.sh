#!/bin/sh

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# Writes docs/window.png: the main window in its input state, drawn without
# a display on Qt's offscreen platform (client area only, no frame), and
# beside it <output>-dark.png and <output>-high-contrast.png: the same under
# GNOME's dark theme and under the HighContrastInverse theme, drawn in a
# private X session through the toolkit's GTK platform theme.
#   scripts/screenshot-window.sh [build-dir] [output.png]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
output=${2:-"$root/docs/window.png"}
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build"
cmake --build "$build" --target ui_screenshot -j "$(nproc)"
mkdir -p "$(dirname "$output")"
QT_QPA_PLATFORM=offscreen "$build/tests/ui/ui_screenshot" "$output"
echo "wrote $output"
dark=${output%.png}-dark.png
"$root/tests/e2e/x11session.sh" env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 \
  GTK_THEME=Adwaita:dark "$build/tests/ui/ui_screenshot" "$dark"
echo "wrote $dark"
contrast=${output%.png}-high-contrast.png
"$root/tests/e2e/x11session.sh" env QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 \
  GTK_THEME=HighContrastInverse "$build/tests/ui/ui_screenshot" "$contrast"
echo "wrote $contrast"
