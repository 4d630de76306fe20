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

// One ReadAll on its way: it hands its answer on as Answered. Deleted, it
// hands on nothing, as the toolkit delivers no answer to a deleted receiver.
class PortalQuestion : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;
signals:
  void Answered(const QDBusMessage &reply);
public slots:
  void OnReply(const QDBusMessage &reply) { emit Answered(reply); }
};
} // namespace

SettingsPortal::SettingsPortal(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : QObject(parent), bus_(bus) {
  // No session bus: nothing to read and nothing to follow. Every call below
  // only sends or waits; none of them prints anything when the portal is
  // missing, an error reply is simply not taken.
  if (!bus_.isConnected())
    return;
  // The signal by its path and interface alone, its sender checked on
  // arrival against the portal's unique name: with the well-known name in
  // the match, the toolkit would ask the bus for the name's owner and wait,
  // a round trip at start. The match is in place before the first question,
  // so nothing the portal says after its answer is missed.
  // The toolkit's D-Bus module matches the signal's arguments with the
  // slot's by the types' names: QDBusVariant's is known only once registered.
  qRegisterMetaType<QDBusVariant>();
  bus_.connect(QString(), kPath, kInterface, QStringLiteral("SettingChanged"), this,
               SLOT(OnSettingChanged(QString, QString, QDBusVariant, QDBusMessage)));
  // A portal that starts (or starts again) later is read when it appears;
  // one that goes away leaves no preference behind. The toolkit takes
  // NameOwnerChanged from the bus alone.
  watcher_ = new QDBusServiceWatcher(QString::fromLatin1(kService), bus_,
                                     QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString &, const QString &, const QString &newOwner) {
            portal_ = newOwner;
            if (newOwner.isEmpty())
              Take(DesktopPreferences{});
            else
              ReadLater();
          });

  // The portal's unique name, asked of the bus just before the portal is
  // asked, without waiting: the bus answers at once, and that answer is
  // handed on before anything the portal sends after its own. (The portal's
  // answer itself names its sender in the toolkit 6.4, not in 6.8.)
  AskForThePortal();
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
  // An answer to an older question no longer counts: it may come from a
  // portal that has given way to another, after the new one's.
  delete question_;
  auto *question = new PortalQuestion(this);
  question_ = question;
  connect(question, &PortalQuestion::Answered, this, [this](const QDBusMessage &reply) {
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
      Take(PreferencesFromReadAll(reply.arguments().constFirst()));
  });
  // The answer comes as a queued call, in the order the connection received
  // it among the portal's signals. (Through a pending-call watcher it would
  // come a step later, after a SettingChanged the portal sent just after its
  // answer, and undo that change.)
  bus_.callWithCallback(ReadAllMessage(), question, SLOT(OnReply(QDBusMessage)));
}

void SettingsPortal::AskForThePortal() {
  const QString theBus = QStringLiteral("org.freedesktop.DBus");
  QDBusMessage question = QDBusMessage::createMethodCall(
      theBus, QStringLiteral("/org/freedesktop/DBus"), theBus, QStringLiteral("GetNameOwner"));
  question << QString::fromLatin1(kService);
  // Without a portal the bus answers with an error, which is not taken.
  bus_.callWithCallback(question, this, SLOT(OnPortalNamed(QDBusMessage)));
}

void SettingsPortal::OnPortalNamed(const QDBusMessage &reply) {
  // The bus's answers and its reports of a new owner come in order: a later
  // owner change comes after this and overrides it.
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
    portal_ = reply.arguments().constFirst().toString();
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

#include "SettingsPortal.moc"
