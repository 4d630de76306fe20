#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The gleichung developers
# SPDX-License-Identifier: MIT

"""A stand-in for the desktop's settings portal, for end-to-end tests.

    portal_standin.py <settings file> [--silent] [--version N]

Owns org.freedesktop.portal.Desktop on the session bus and serves
org.freedesktop.portal.Settings at /org/freedesktop/portal/desktop from the
settings file: one setting a line, "<namespace> <key> <value>", the value in
GVariant text form ("uint32 1", "(0.2, 0.4, 0.8)", "'dark'" ...), so a test can
give any type, the wrong ones too. On SIGHUP it reads the file again and emits
SettingChanged for every setting that is new or changed, in the file's order.
With --silent it takes every call and never answers (a portal that hangs).
A key it does not hold is the portal's own answer to Read and ReadOne, the
error org.freedesktop.portal.Error.NotFound, and left out of ReadAll (as the
widget tests' stand-in, tests/ui/PortalStandIn.h, answers it too).
It prints "ready" on stdout once it owns the name.

The portal's service, object path and interface are the program's own
constants, from the file GLEICHUNG_PORTAL_NAMES names (portal_names.json,
which the build writes).
"""

import json
import os
import signal
import sys

from gi.repository import Gio, GLib

NOT_FOUND = "org.freedesktop.portal.Error.NotFound"

INTERFACE = """
<node>
  <interface name="@INTERFACE@">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def portal_names():
    path = os.environ.get("GLEICHUNG_PORTAL_NAMES")
    if not path:
        sys.exit("portal_standin.py: GLEICHUNG_PORTAL_NAMES does not name the portal's names "
                 "(portal_names.json in the build's tests/e2e folder)")
    with open(path, encoding="utf-8") as names:
        return json.load(names)


NAMES = portal_names()
PATH = NAMES["path"]


def read_settings(path):
    settings = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            namespace, key, text = line.split(None, 2)
            settings[(namespace, key)] = GLib.Variant.parse(None, text, None, None)
    return settings


def matches(namespace, patterns):
    if not patterns:
        return True
    for pattern in patterns:
        if pattern == "" or pattern == namespace:
            return True
        if pattern.endswith("*") and namespace.startswith(pattern[:-1]):
            return True
    return False


class StandIn:
    def __init__(self, path, silent, version):
        self.path = path
        self.silent = silent
        self.version = version
        self.settings = read_settings(path)
        self.connection = None
        self.unanswered = []

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if self.silent:
            self.unanswered.append(invocation)
            return
        if method == "ReadAll":
            (patterns,) = parameters.unpack()
            result = {}
            for (namespace, key), value in self.settings.items():
                if matches(namespace, patterns):
                    result.setdefault(namespace, {})[key] = value
            builder = GLib.VariantBuilder.new(GLib.VariantType.new("a{sa{sv}}"))
            for namespace, values in result.items():
                inner = GLib.VariantBuilder.new(GLib.VariantType.new("a{sv}"))
                for key, value in values.items():
                    inner.add_value(GLib.Variant.new_dict_entry(
                        GLib.Variant.new_string(key), GLib.Variant.new_variant(value)))
                builder.add_value(GLib.Variant.new_dict_entry(
                    GLib.Variant.new_string(namespace), inner.end()))
            invocation.return_value(GLib.Variant.new_tuple(builder.end()))
            return
        namespace, key = parameters.unpack()
        value = self.settings.get((namespace, key))
        if value is None:
            invocation.return_dbus_error(NOT_FOUND, "Requested setting not found")
            return
        # Read wraps the value in one more variant, as the portal always did.
        if method == "Read":
            value = GLib.Variant.new_variant(value)
        invocation.return_value(GLib.Variant.new_tuple(GLib.Variant.new_variant(value)))

    def get_property(self, connection, sender, path, interface, name):
        if self.silent:
            return None
        return GLib.Variant.new_uint32(self.version)

    def reload(self):
        fresh = read_settings(self.path)
        for (namespace, key), value in fresh.items():
            old = self.settings.get((namespace, key))
            if old is not None and old.equal(value):
                continue
            self.connection.emit_signal(
                None, PATH, NAMES["interface"], "SettingChanged",
                GLib.Variant("(ssv)", (namespace, key, value)))
        self.settings = fresh
        self.connection.flush_sync(None)
        return GLib.SOURCE_CONTINUE


def main():
    args = sys.argv[1:]
    silent = "--silent" in args
    version = 2
    if "--version" in args:
        version = int(args[args.index("--version") + 1])
    files = [a for a in args if not a.startswith("--") and not a.isdigit()]
    stand_in = StandIn(files[0], silent, version)
    loop = GLib.MainLoop()
    stand_in.connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE.replace("@INTERFACE@", NAMES["interface"]))
    stand_in.connection.register_object(PATH, node.interfaces[0], stand_in.call,
                                        stand_in.get_property, None)

    def acquired(connection, name):
        print("ready", flush=True)

    def lost(connection, name):
        loop.quit()

    Gio.bus_own_name_on_connection(stand_in.connection, NAMES["service"],
                                   Gio.BusNameOwnerFlags.NONE, acquired, lost)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGHUP, stand_in.reload)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM, lambda: loop.quit())
    loop.run()


if __name__ == "__main__":
    main()
