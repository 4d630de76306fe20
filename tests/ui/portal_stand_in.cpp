// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The stand-in settings portal as a program of its own, on the session bus of
// DBUS_SESSION_BUS_ADDRESS, for tests of other programs (the start-up count
// with a portal on the bus): it states a dark colour scheme and an accent
// colour, and runs until it is ended.
#include "PortalStandIn.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  if (!QDBusConnection::sessionBus().isConnected()) {
    std::fputs("portal_stand_in: no session bus\n", stderr);
    return 1;
  }
  testsupport::PortalStandIn portal;
  portal.Start({{QStringLiteral("org.freedesktop.appearance"),
                 {{QStringLiteral("color-scheme"), 1u},
                  {QStringLiteral("contrast"), 0u},
                  {QStringLiteral("accent-color"),
                   QVariant::fromValue(testsupport::PortalRgb{0.208, 0.518, 0.894})}}}});
  return app.exec();
}
