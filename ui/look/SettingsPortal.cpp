// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "SettingsPortal.h"

#include <QDBusMessage>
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
  // The signal by its path and interface alone, its sender checked on
  // arrival against the portal's unique name: the well-known name in the
  // match would make the toolkit ask the bus for the name's owner, a round
  // trip at start, while the portal's answer names its sender anyway. The
  // match is in place before the first question, so nothing the portal says
  // after its answer is missed.
  // The toolkit's D-Bus module matches the signal's arguments with the
  // slot's by the types' names: QDBusVariant's is known only once registered.
  qRegisterMetaType<QDBusVariant>();
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(OnSettingChanged(QString, QString, QDBusVariant, QDBusMessage)));
  // A portal that starts (or starts again) later is read when it appears;
  // one that goes away leaves no preference behind.
  watcher_ = new QDBusServiceWatcher(QString::fromLatin1(kService), bus_,
                                     QDBusServiceWatcher::WatchForOwnerChange, this);
  // The toolkit takes NameOwnerChanged from the bus alone.
  connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString &, const QString &, const QString &newOwner) {
            portal_ = newOwner;
            portalKnown_ = true;
            if (newOwner.isEmpty())
              Take(DesktopPreferences{});
            else
              ReadLater();
          });

  const QDBusMessage reply = bus_.call(ReadAllMessage(), QDBus::Block, timeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) {
    // Nobody is connected to PreferencesChanged yet.
    TakeAnswer(reply);
  } else if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply")) {
    // Slower than the bound: its answer is taken when it comes, and its
    // signals meanwhile, once the bus has said who it is.
    ReadLater();
    AskForThePortal();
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
  // The answer comes as a queued call, in the order the connection received
  // it among the portal's signals. (A pending-call watcher would hear of it
  // one step later, after a SettingChanged the portal sent just after its
  // answer, and the older answer would undo that change.)
  bus_.callWithCallback(ReadAllMessage(), this, SLOT(OnReadAllAnswer(QDBusMessage)));
}

void SettingsPortal::OnReadAllAnswer(const QDBusMessage &reply) {
  // An answer from a portal that has since given way to another is old.
  if (reply.type() == QDBusMessage::ReplyMessage && (!portalKnown_ || reply.service() == portal_))
    TakeAnswer(reply);
}

void SettingsPortal::AskForThePortal() {
  const QString theBus = QStringLiteral("org.freedesktop.DBus");
  QDBusMessage question = QDBusMessage::createMethodCall(
      theBus, QStringLiteral("/org/freedesktop/DBus"), theBus, QStringLiteral("GetNameOwner"));
  question << QString::fromLatin1(kService);
  bus_.callWithCallback(question, this, SLOT(OnPortalNamed(QDBusMessage)));
}

void SettingsPortal::OnPortalNamed(const QDBusMessage &reply) {
  // The portal's answer or an owner change may have come first, and are newer.
  if (!portalKnown_ && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
    portal_ = reply.arguments().constFirst().toString();
    portalKnown_ = true;
  }
}

void SettingsPortal::TakeAnswer(const QDBusMessage &reply) {
  // The bus stamps every message with its sender's unique name; the answer
  // to a call addressed to the portal's name comes from the name's owner.
  portal_ = reply.service();
  portalKnown_ = true;
  Take(reply.arguments().isEmpty() ? DesktopPreferences{}
                                   : PreferencesFromReadAll(reply.arguments().constFirst()));
}

void SettingsPortal::Take(const DesktopPreferences &preferences) {
  if (preferences == preferences_)
    return;
  preferences_ = preferences;
  emit PreferencesChanged();
}

void SettingsPortal::OnSettingChanged(const QString &nameSpace, const QString &key,
                                      const QDBusVariant &value, const QDBusMessage &signal) {
  if (portal_.isEmpty() || signal.service() != portal_)
    return;
  if (TakePortalSetting(preferences_, nameSpace, key, QVariant::fromValue(value)))
    emit PreferencesChanged();
}
