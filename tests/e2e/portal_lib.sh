# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

# A desktop's preferences for end-to-end tests: a private session bus on which
# the real settings portal (xdg-desktop-portal with a backend) is started by
# D-Bus activation, as on a desktop, and GSettings kept in a private key file
# that `gsettings set` changes as GNOME Settings does. Source it inside
# x11session.sh or waylandsession.sh (it needs E2E_TMP, and the backend needs
# the session's DISPLAY or WAYLAND_DISPLAY).
#
#   portal_desktop <desktop>       XDG_CURRENT_DESKTOP, XDG_CONFIG_HOME and
#                                  GSETTINGS_BACKEND=keyfile in E2E_TMP
#   portal_bus_start <service...>  a private session bus (DBUS_SESSION_BUS_ADDRESS)
#                                  that can activate only the named services:
#                                  portal (xdg-desktop-portal), gtk, gnome (its
#                                  backends); none for a bus without a portal
#   portal_up                      waits until the portal answers a Read through
#                                  the backend PORTAL_BACKEND (gtk unless set)
#   portal_read <namespace> <key>  what the portal answers, as gdbus prints it
#   portal_wait_for <namespace> <key> <answer>
#   portal_standin_start <settings file> [--silent]
#                                  starts the stand-in portal (portal_standin.py)
#                                  on the bus, not activatable: it is there from
#                                  this call on
#   portal_standin_change <settings file>
#                                  gives it new settings; it emits SettingChanged
#   portal_stop                    ends the bus and every service it started
#   gnome_prefer <look> [nowait]   light, dark, hc-light or hc-dark switched in
#                                  GSettings as GNOME Settings does
#
# Nothing reaches the user's own session bus, settings or portal: the bus has
# a configuration of its own (no standard service directories, so it starts
# neither the document portal with its file system mount nor the accessibility
# bus), and its services get the environment of this test.

PORTAL_DIR="$E2E_TMP/portal"
PORTAL_BUS_PID=""
PORTAL_STANDIN_PID=""
PORTAL_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
PORTAL_WAIT=${PORTAL_WAIT:-30}

. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

portal_desktop() {
  export XDG_CURRENT_DESKTOP=$1
  export XDG_CONFIG_HOME="$E2E_TMP/config"
  export GSETTINGS_BACKEND=keyfile
  mkdir -p "$XDG_CONFIG_HOME/xdg-desktop-portal" "$PORTAL_DIR/portals"
  # Which backend serves which portal: xdg-desktop-portal 1.17 and later
  # (Debian 13: 1.20) read portals.conf; 1.16 (Debian 12) takes the backends
  # whose UseIn names the desktop, from XDG_DESKTOP_PORTAL_DIR when set. Both
  # are narrowed to the backend a test starts (portal_bus_start), so one
  # installed for the user's desktop cannot answer in its place.
  local backend=${PORTAL_BACKEND:-gtk}
  printf '[preferred]\ndefault=%s\n' "$backend" \
    >"$XDG_CONFIG_HOME/xdg-desktop-portal/portals.conf"
  if [ -e "/usr/share/xdg-desktop-portal/portals/$backend.portal" ]; then
    cp "/usr/share/xdg-desktop-portal/portals/$backend.portal" "$PORTAL_DIR/portals/"
  fi
  export XDG_DESKTOP_PORTAL_DIR="$PORTAL_DIR/portals"
  # GTK's accessibility bridge of the backend would look for a bus that is
  # not there.
  export NO_AT_BRIDGE=1
}

# portal_service_file <bus name> <command>: a service the bus may activate.
portal_service_file() {
  printf '[D-BUS Service]\nName=%s\nExec=%s\n' "$1" "$2" >"$PORTAL_DIR/services/$1.service"
}

portal_bus_start() {
  local service
  mkdir -p "$PORTAL_DIR/services"
  for service in "$@"; do
    case $service in
      portal) portal_service_file org.freedesktop.portal.Desktop /usr/libexec/xdg-desktop-portal ;;
      gtk) portal_service_file org.freedesktop.impl.portal.desktop.gtk /usr/libexec/xdg-desktop-portal-gtk ;;
      gnome) portal_service_file org.freedesktop.impl.portal.desktop.gnome /usr/libexec/xdg-desktop-portal-gnome ;;
      none) ;;
      *) echo "portal_lib: unknown service $service" >&2; return 1 ;;
    esac
  done
  cat >"$PORTAL_DIR/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$PORTAL_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$PORTAL_DIR/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  rm -f "$PORTAL_DIR/address"
  dbus-daemon --config-file="$PORTAL_DIR/bus.conf" --nofork --print-address=3 \
    3>"$PORTAL_DIR/address" 2>"$PORTAL_DIR/bus.log" &
  PORTAL_BUS_PID=$!
  wait_until "$PORTAL_WAIT" test -s "$PORTAL_DIR/address" || {
    echo "portal_lib: the session bus did not start" >&2
    cat "$PORTAL_DIR/bus.log" >&2
    return 1
  }
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$PORTAL_DIR/address")
  export DBUS_SESSION_BUS_ADDRESS
  portal_stop_on_exit
}

# portal_stop_on_exit: the bus and its services end with the caller's shell,
# after whatever its own EXIT trap does (kept, not replaced; set once).
portal_stop_on_exit() {
  local previous
  previous=$(trap -p EXIT)
  [[ $previous == *portal_stop* ]] && return
  # `trap -p` prints "trap -- '<command>' EXIT", quoted for the shell.
  eval "set -- $previous"
  trap "${3:+$3; }portal_stop" EXIT
}

# The process behind a bus name, or nothing.
portal_name_pid() {
  timeout 5 gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID "$1" 2>/dev/null |
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p'
}

# Activated services are started by the bus and live on after it as orphans
# for a moment; each is ended by its own id.
portal_stop() {
  local name pid pids=""
  [ -n "$PORTAL_BUS_PID" ] || return 0
  for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk \
    org.freedesktop.impl.portal.desktop.gnome org.freedesktop.impl.portal.PermissionStore; do
    pid=$(portal_name_pid "$name")
    [ -n "$pid" ] && pids="$pids $pid"
  done
  for pid in $PORTAL_STANDIN_PID $pids $PORTAL_BUS_PID; do
    kill "$pid" 2>/dev/null
  done
  for pid in $PORTAL_STANDIN_PID $pids $PORTAL_BUS_PID; do
    wait_until 10 process_ended "$pid" || kill -9 "$pid" 2>/dev/null
  done
  wait "$PORTAL_BUS_PID" 2>/dev/null
  PORTAL_BUS_PID=""
  PORTAL_STANDIN_PID=""
}

standin_ready() { grep -q '^ready$' "$PORTAL_DIR/standin.out" 2>/dev/null || process_ended "$PORTAL_STANDIN_PID"; }

portal_standin_start() {
  PORTAL_STANDIN_FILE=$1
  shift
  /usr/bin/python3 "$PORTAL_LIB_DIR/portal_standin.py" "$PORTAL_STANDIN_FILE" "$@" \
    >"$PORTAL_DIR/standin.out" 2>&1 &
  PORTAL_STANDIN_PID=$!
  wait_until "$PORTAL_WAIT" standin_ready && ! process_ended "$PORTAL_STANDIN_PID" || {
    echo "portal_lib: the stand-in portal did not start" >&2
    cat "$PORTAL_DIR/standin.out" >&2
    return 1
  }
}

portal_standin_change() {
  cp "$1" "$PORTAL_STANDIN_FILE"
  kill -HUP "$PORTAL_STANDIN_PID"
}

portal_read() {
  timeout 10 gdbus call --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop \
    --method org.freedesktop.portal.Settings.Read "$1" "$2" 2>&1
}

portal_answers() { [ "$(portal_read "$1" "$2")" = "$3" ]; }

# portal_wait_for <namespace> <key> <answer>: waits until the portal gives
# that answer (e.g. "(<<uint32 1>>,)").
portal_wait_for() {
  wait_until "$PORTAL_WAIT" portal_answers "$@"
}

# portal_up: the portal runs and answers (started here, as a desktop has it
# running before any program starts).
portal_up() {
  wait_until "$PORTAL_WAIT" eval 'portal_read org.freedesktop.appearance color-scheme | grep -q "^(<"' ||
    return 1
  # The answer came from the backend chosen (PORTAL_BACKEND), not another one.
  [ -n "$(portal_name_pid "org.freedesktop.impl.portal.desktop.${PORTAL_BACKEND:-gtk}")" ] || {
    echo "portal_lib: the ${PORTAL_BACKEND:-gtk} backend does not run" >&2
    return 1
  }
}

# gnome_prefer <look> [nowait]: the two switches as GNOME Settings sets
# them; returns once the portal hands out the new values (at once with nowait).
gnome_prefer() {
  local scheme=default contrast=false answer='(<<uint32 0>>,)'
  case $1 in
    dark) scheme=prefer-dark ;;
    hc-light) contrast=true ;;
    hc-dark) scheme=prefer-dark contrast=true ;;
  esac
  [ "$scheme" = prefer-dark ] && answer='(<<uint32 1>>,)'
  gsettings set org.gnome.desktop.interface color-scheme "$scheme"
  gsettings set org.gnome.desktop.a11y.interface high-contrast "$contrast"
  [ "${2:-}" = nowait ] && return
  portal_wait_for org.freedesktop.appearance color-scheme "$answer" &&
    portal_wait_for org.gnome.desktop.a11y.interface high-contrast "(<<$contrast>>,)" ||
    fail "the portal does not hand out $1: $(portal_read org.freedesktop.appearance color-scheme)"
}
