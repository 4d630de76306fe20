// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// A stand-in for the desktop's settings portal on the tests' private session
// bus: org.freedesktop.portal.Settings at the portal's name and path, with the
// settings a test gives it, answering ReadAll and Read as the portal does (or
// late, never, or with a reply of the wrong shape), and sending SettingChanged.
// It runs in a thread of its own with a connection of its own, so it answers
// also while the program's side waits for it, as another process would.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

#include <memory>

namespace testsupport {

using PortalSettings = QMap<QString, QVariantMap>;

// An accent colour as the portal sends it: (ddd), red, green, blue from 0 to 1.
struct PortalRgb {
  double Red = 0, Green = 0, Blue = 0;
};
inline QDBusArgument &operator<<(QDBusArgument &argument, const PortalRgb &rgb) {
  argument.beginStructure();
  argument << rgb.Red << rgb.Green << rgb.Blue;
  argument.endStructure();
  return argument;
}
inline const QDBusArgument &operator>>(const QDBusArgument &argument, PortalRgb &rgb) {
  argument.beginStructure();
  argument >> rgb.Red >> rgb.Green >> rgb.Blue;
  argument.endStructure();
  return argument;
}

class PortalStandInObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
  enum class Answer { AtOnce, Late, Never, WithAString };

  void Configure(const PortalSettings &settings, Answer answer, int lateMs) {
    const QMutexLocker lock(&mutex_);
    settings_ = settings;
    answer_ = answer;
    lateMs_ = lateMs;
  }
  void Set(const QString &nameSpace, const QString &key, const QVariant &value) {
    const QMutexLocker lock(&mutex_);
    settings_[nameSpace][key] = value;
  }
  int Calls() const {
    const QMutexLocker lock(&mutex_);
    return calls_;
  }

public slots:
  PortalSettings ReadAll(const QStringList &namespaces) {
    const QMutexLocker lock(&mutex_);
    ++calls_;
    PortalSettings chosen;
    for (auto it = settings_.cbegin(); it != settings_.cend(); ++it)
      if (namespaces.isEmpty() || namespaces.contains(it.key()))
        chosen.insert(it.key(), it.value());
    switch (answer_) {
    case Answer::AtOnce:
      return chosen;
    case Answer::Late: {
      setDelayedReply(true);
      const QDBusMessage reply = message().createReply(QVariant::fromValue(chosen));
      QDBusConnection bus = connection();
      QTimer::singleShot(lateMs_, this, [bus, reply]() mutable { bus.send(reply); });
      return {};
    }
    case Answer::Never:
      setDelayedReply(true);
      return {};
    case Answer::WithAString:
      setDelayedReply(true);
      connection().send(message().createReply(QStringLiteral("a{sa{sv}}")));
      return {};
    }
    return {};
  }
  QDBusVariant Read(const QString &nameSpace, const QString &key) {
    const QMutexLocker lock(&mutex_);
    ++calls_;
    // Read wraps the value in a second variant.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(settings_.value(nameSpace).value(key))));
  }

private:
  mutable QMutex mutex_;
  PortalSettings settings_;
  Answer answer_ = Answer::AtOnce;
  int lateMs_ = 0;
  int calls_ = 0;
};

// The stand-in on the bus: Start puts it there, Stop takes it away again
// (its name vanishes, as when the portal ends).
class PortalStandIn {
public:
  using Answer = PortalStandInObject::Answer;

  PortalStandIn() {
    qDBusRegisterMetaType<PortalRgb>();
    qDBusRegisterMetaType<PortalSettings>();
    thread_.start();
  }
  ~PortalStandIn() {
    Stop();
    thread_.quit();
    thread_.wait();
  }

  void Start(const PortalSettings &settings, Answer answer = Answer::AtOnce, int lateMs = 0) {
    Stop();
    // A connection of its own each time: a fresh unique name, as a restarted portal has.
    name_ = QStringLiteral("portal-stand-in-%1").arg(++starts_);
    QDBusConnection bus =
        QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), name_);
    object_ = std::make_unique<PortalStandInObject>();
    object_->Configure(settings, answer, lateMs);
    object_->moveToThread(&thread_);
    bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), object_.get(),
                       QDBusConnection::ExportAllSlots);
    bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
  }

  void Stop() {
    if (!object_)
      return;
    QDBusConnection bus(name_);
    bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    QDBusConnection::disconnectFromBus(name_);
    // Deleted in its thread's turn; nothing refers to it any more.
    object_.release()->deleteLater();
  }

  // Changes a setting and says so, as the portal does.
  void Change(const QString &nameSpace, const QString &key, const QVariant &value) {
    object_->Set(nameSpace, key, value);
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    QDBusConnection(name_).send(signal);
  }

  // Changes a setting without a word, as a portal whose backend missed it.
  void Put(const QString &nameSpace, const QString &key, const QVariant &value) {
    object_->Set(nameSpace, key, value);
  }

  int Calls() const { return object_ ? object_->Calls() : 0; }

private:
  QThread thread_;
  QString name_;
  int starts_ = 0;
  std::unique_ptr<PortalStandInObject> object_;
};

} // namespace testsupport
