// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The desktop's settings portal (org.freedesktop.portal.Settings on the
// session bus): read once at start, within a bound, then followed through its
// SettingChanged signal, and read again whenever a portal appears on the bus.
// Only the portal's own signals count: any program of the session can send
// one with the portal's path and interface. Without a bus or a portal it
// stays silent and states no preference.
#pragma once

#include "DesktopPreferences.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>

class QDBusMessage;
class QDBusServiceWatcher;

class SettingsPortal : public QObject {
  Q_OBJECT
public:
  // How long the start waits for the portal's answer. A desktop's portal
  // answers within a few milliseconds; one that is slower (or hangs) does not
  // hold up the window, whose first frame then shows the scheme the other
  // sources give, and the late answer is taken when it comes.
  static constexpr int kStartTimeoutMs = 150;
  // The service that carries the portal's interfaces.
  static constexpr char kService[] = "org.freedesktop.portal.Desktop";

  // Reads the portal on `bus` at once, waiting `timeoutMs` at most.
  explicit SettingsPortal(const QDBusConnection &bus, int timeoutMs = kStartTimeoutMs,
                          QObject *parent = nullptr);
  ~SettingsPortal() override;

  const DesktopPreferences &Preferences() const { return preferences_; }

signals:
  // The preferences changed: the portal said so, appeared or went away.
  void PreferencesChanged();

private slots:
  void OnPortalNamed(const QDBusMessage &reply);
  void OnSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value,
                        const QDBusMessage &signal);

private:
  QDBusMessage ReadAllMessage() const;
  // Asks again without waiting; the answer is taken when it comes, unless
  // the program has asked again meanwhile.
  void ReadLater();
  // Asks the bus for the portal's unique name without waiting.
  void AskForThePortal();
  void Take(const DesktopPreferences &preferences);

  QDBusConnection bus_;
  DesktopPreferences preferences_;
  // The unique name of the portal's connection as the bus last gave it
  // (empty: no portal); only its signals count.
  QString portal_;
  QDBusServiceWatcher *watcher_ = nullptr;
  // The latest ReadAll on its way (ReadLater).
  QObject *question_ = nullptr;
};
