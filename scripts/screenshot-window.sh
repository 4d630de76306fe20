#!/bin/sh
# Writes docs/window.png: the main window in its input state, drawn without
# a display on Qt's offscreen platform (client area only, no frame).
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
