// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "SettingsPortal.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>

namespace {
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
} // namespace

SettingsPortal::SettingsPortal(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : QObject(parent), bus_(bus) {
  // No session bus: nothing to read and nothing to follow. Every call below
  // only sends or waits; none of them prints anything when the portal is
  // missing, an error reply is simply not taken.
  if (!bus_.isConnected())
    return;
  // The signal by its path and interface alone: a sender's name would make
  // the toolkit ask the bus for the name's owner, a round trip at start.
  // The toolkit's D-Bus module matches the signal's arguments with the
  // slot's by the types' names: QDBusVariant's is known only once registered.
  qRegisterMetaType<QDBusVariant>();
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
  // A portal that starts (or starts again) later is read when it appears;
  // one that goes away leaves no preference behind.
  watcher_ = new QDBusServiceWatcher(QString::fromLatin1(kService), bus_,
                                     QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString &, const QString &, const QString &newOwner) {
            if (newOwner.isEmpty())
              Take(DesktopPreferences{});
            else
              ReadLater();
          });

  const QDBusMessage reply = bus_.call(ReadAllMessage(), QDBus::Block, timeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
    preferences_ = PreferencesFromReadAll(reply.arguments().constFirst());
  } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
    // Slower than the bound: its answer is taken when it comes.
    ReadLater();
  }
}

SettingsPortal::~SettingsPortal() = default;

QDBusMessage SettingsPortal::ReadAllMessage() const {
  QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), kPath,
                                                        kInterface, QStringLiteral("ReadAll"));
  // ReadAll is in every version of the interface (ReadOne came later); asked
  // for the two namespaces only, the answer stays small.
  message << QStringList{QString::fromLatin1(kAppearanceNamespace),
                         QString::fromLatin1(kGnomeA11yNamespace)};
  return message;
}

void SettingsPortal::ReadLater() {
  delete pending_; // an answer to an older question no longer counts
  pending_ = new QDBusPendingCallWatcher(bus_.asyncCall(ReadAllMessage()), this);
  connect(pending_, &QDBusPendingCallWatcher::finished, this,
          [this](QDBusPendingCallWatcher *call) {
            const QDBusMessage reply = call->reply();
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
              Take(PreferencesFromReadAll(reply.arguments().constFirst()));
            call->deleteLater();
            if (pending_ == call)
              pending_ = nullptr;
          });
}

void SettingsPortal::Take(const DesktopPreferences &preferences) {
  if (preferences == preferences_)
    return;
  preferences_ = preferences;
  emit PreferencesChanged();
}

void SettingsPortal::OnSettingChanged(const QString &nameSpace, const QString &key,
                                      const QDBusVariant &value) {
  if (TakePortalSetting(preferences_, nameSpace, key, QVariant::fromValue(value)))
    emit PreferencesChanged();
}
