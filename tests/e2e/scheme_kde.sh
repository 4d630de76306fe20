#!/bin/bash

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# The program follows the KDE colour scheme: a Plasma session (XDG_CURRENT_DESKTOP
# KDE) whose kdeglobals, in a private configuration folder, holds one of the
# colour schemes Debian ships (/usr/share/color-schemes: Breeze Light, Breeze
# Dark), as Plasma's System Settings writes it. The toolkit turns the scheme
# into its palette: through Plasma's platform theme for Qt 6 where it is
# installed (Debian 13's plasma-integration), through the toolkit's own KDE
# support elsewhere (Debian 12).
#
#   scheme_kde.sh <gleichung> <e2e_grab> start|switch
#
# start: started under Breeze Light and Breeze Dark, with no portal on the bus
#        (the scheme reaches the window through the toolkit alone);
# switch: Breeze Light → Breeze Dark → Breeze Light while running, announced as
#        Plasma announces a new scheme: kdeglobals rewritten, the
#        KGlobalSettings notifyChange signal, and the portal's SettingChanged
#        of color-scheme and of org.kde.kdeglobals ColorScheme (what Plasma's
#        portal backend sends; a stand-in plays it here, and the toolkit 6.8
#        reads the scheme again on the latter). Each switch must show within a
#        second.
set -u
. "$(dirname "$0")/look_session.sh"
PROGRAM=$1 GRAB=$2 CASE=$3
LOOK_TAG=kde
SCHEMES=/usr/share/color-schemes

unset QT_QPA_PLATFORMTHEME GTK_THEME
portal_desktop KDE
export KDE_FULL_SESSION=true
# Plasma 6 (Debian 13) or Plasma 5 (Debian 12), as its session sets it.
if ls /usr/lib/*/qt6/plugins/platformthemes/KDEPlasmaPlatformTheme6.so >/dev/null 2>&1; then
  export KDE_SESSION_VERSION=6
  echo "Plasma's platform theme for Qt 6 is installed"
else
  export KDE_SESSION_VERSION=5
  echo "no Plasma platform theme for Qt 6: the toolkit's own KDE support"
fi
portal_bus_start none || { fail "no session bus"; finish; }
for scheme in BreezeLight BreezeDark; do
  [ -r "$SCHEMES/$scheme.colors" ] || { fail "$SCHEMES/$scheme.colors is missing"; finish; }
done

# use_scheme <scheme>: what System Settings writes: the scheme's colours in
# kdeglobals, and its name.
use_scheme() {
  {
    sed '/^\[General\]/,/^\[/{/^ColorScheme=/d}' "$SCHEMES/$1.colors"
    printf '\n[General]\nColorScheme=%s\n' "$1"
  } >"$XDG_CONFIG_HOME/kdeglobals.new"
  mv "$XDG_CONFIG_HOME/kdeglobals.new" "$XDG_CONFIG_HOME/kdeglobals"
}

declare -A LOOK=([BreezeLight]=bright [BreezeDark]=dark)
declare -A PORTAL_SCHEME=([BreezeLight]=2 [BreezeDark]=1)

# announce <scheme>: as Plasma does on a switch of the colour scheme.
announce() {
  use_scheme "$1"
  printf 'org.freedesktop.appearance color-scheme uint32 %s\norg.kde.kdeglobals.General ColorScheme %s\n' \
    "${PORTAL_SCHEME[$1]}" "'$1'" >"$E2E_TMP/portal-next"
  timeout 10 gdbus emit --session --object-path /KGlobalSettings \
    --signal org.kde.KGlobalSettings.notifyChange 0 0 >/dev/null
  portal_standin_change "$E2E_TMP/portal-next"
}

# switch_to <scheme>: switches while the program runs; the window must show it
# within a second, and then the scheme's look.
switch_to() {
  look_repaint "switch to $1" announce "$1"
  window_judge "${LOOK[$1]}" "switched to $1"
}

case $CASE in
  start)
    for scheme in BreezeLight BreezeDark; do
      use_scheme "$scheme"
      look_start
      window_judge "${LOOK[$scheme]}" "start under $scheme"
      look_stop
    done
    ;;
  switch)
    use_scheme BreezeLight
    printf 'org.freedesktop.appearance color-scheme uint32 2\norg.kde.kdeglobals.General ColorScheme %s\n' \
      "'BreezeLight'" >"$E2E_TMP/portal-now"
    portal_standin_start "$E2E_TMP/portal-now" || { fail "no stand-in portal"; finish; }
    look_start
    window_judge bright "running, BreezeLight"
    switch_to BreezeDark
    switch_to BreezeLight
    look_stop
    ;;
  *) fail "unknown case $CASE" ;;
esac
finish
