#!/bin/bash
# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT
# The Debian package: its control fields, its dependencies (each one installed
# here in a version that satisfies it) and the files it puts on a system.
#   check_deb.sh <directory holding the package> <project version>
set -u
debs=("$1"/gleichung_*.deb)
version=$2
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: expected one package in $1: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
root=$(mktemp -d "${TMPDIR:-/tmp}/gleichung-deb.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT

# --- control fields ----------------------------------------------------------
[ "$(dpkg-deb -f "$deb" Package)" = gleichung ] || fail "package name is not gleichung"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

# --- dependencies --------------------------------------------------------------
# Libraries the binary links (found by dpkg-shlibdeps) and what Qt and the
# window need at run time without linking it: the X11 platform plugin and the
# DejaVu fonts (the condensed cut lives in fonts-dejavu-extra).
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=" $(sed -e 's/([^)]*)//g' -e 's/[|,]/ /g' <<<"$depends" | tr -s ' ') "
# Debian 13 renamed the toolkit's libraries for 64-bit time (libqt6core6t64, which
# provides libqt6core6); Debian 12 has the plain names. Either name of each counts.
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins \
            fonts-dejavu-core fonts-dejavu-extra; do
  [[ $names == *" $need "* || $names == *" ${need}t64 "* ]] || fail "Depends lacks $need"
done
# Each dependency names a real package, satisfied by what this machine runs the
# program with (a misspelt name or an impossible minimum version fails here).
IFS=',' read -ra items <<<"$depends"
for item in "${items[@]}"; do
  item=$(xargs <<<"$item")
  pkg=${item%% *}
  installed=$(dpkg-query -W -f='${Version}' "$pkg" 2>/dev/null) || { fail "dependency $pkg is not a package installed here"; continue; }
  if [[ $item =~ \((<<|<=|=|>=|>>)\ *([^\)]+)\) ]]; then
    dpkg --compare-versions "$installed" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" ||
      fail "dependency '$item' is not met by the installed $pkg $installed"
  fi
done
# The Wayland plugin is recommended: native on Wayland desktops, not needed elsewhere.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ " $(tr -s ', ' ' ' <<<"$recommends") " == *" qt6-wayland "* ]] || fail "Recommends lacks qt6-wayland"
# So is the GTK platform theme: the desktop's colour scheme on GTK-based desktops.
[[ " $(tr -s ', ' ' ' <<<"$recommends") " == *" qt6-gtk-platformtheme "* ]] || fail "Recommends lacks qt6-gtk-platformtheme"

# --- files -----------------------------------------------------------------------
dpkg -x "$deb" "$root" || { fail "dpkg -x failed"; exit 1; }
bin=$root/usr/bin/gleichung
[ -x "$bin" ] || fail "usr/bin/gleichung is missing or not executable"
file -b "$bin" | grep -q 'ELF.*, stripped' || fail "the binary is not a stripped ELF file: $(file -b "$bin")"
# A run path would point into the build tree, which users do not have.
readelf -d "$bin" | grep -Eq 'R(UN)?PATH' && fail "the binary carries a run path: $(readelf -d "$bin" | grep -E 'R(UN)?PATH')"

desktop=$(ls "$root"/usr/share/applications/*.desktop 2>/dev/null)
[ -f "$desktop" ] || { fail "no desktop file in usr/share/applications"; exit 1; }
desktop_id=$(basename "$desktop")
key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
[ "$(key Exec)" = gleichung ] || fail "Exec is '$(key Exec)', expected the installed gleichung"
icon=$(key Icon)
metainfo=$root/usr/share/metainfo/${desktop_id%.desktop}.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo named after the desktop file: ${metainfo#"$root"/}"
grep -q "<launchable type=\"desktop-id\">$desktop_id</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $desktop_id"

# The icon in the hicolor theme: each PNG in the directory of its own size.
for size in 32 48 64 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  file -b "$png" 2>/dev/null | grep -q "PNG image data, $size x $size," ||
    fail "icons/hicolor/${size}x${size}/apps/$icon.png is missing or not $size x $size: $(file -b "$png" 2>&1)"
done
svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
grep -q '<svg' "$svg" 2>/dev/null || fail "icons/hicolor/scalable/apps/$icon.svg is missing"

# Metainfo, desktop file and icon agree as an installed tree.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

exit $status
