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
#include <QDBusConnectionInterface>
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

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

using PortalSettings = QMap<QString, QVariantMap>;

// SettingChanged as the portal sends it; sent from any other connection it is
// what another program of the session could send.
inline QDBusMessage SettingChangedSignal(const QString &nameSpace, const QString &key,
                                         const QVariant &value) {
  QDBusMessage signal = QDBusMessage::createSignal(
      QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
  signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
  return signal;
}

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
  // The calls answered so far. Each answer is sent before the count grows, so
  // whatever the stand-in sends after a test saw the count reaches the
  // caller after the answer.
  int Answered() const {
    const QMutexLocker lock(&mutex_);
    return answered_;
  }

public slots:
  PortalSettings ReadAll(const QStringList &namespaces) {
    const QMutexLocker lock(&mutex_);
    PortalSettings chosen;
    for (auto it = settings_.cbegin(); it != settings_.cend(); ++it)
      if (namespaces.isEmpty() || namespaces.contains(it.key()))
        chosen.insert(it.key(), it.value());
    setDelayedReply(true);
    switch (answer_) {
    case Answer::AtOnce:
      AnswerWith(connection(), message().createReply(QVariant::fromValue(chosen)));
      break;
    case Answer::Late: {
      const QDBusMessage reply = message().createReply(QVariant::fromValue(chosen));
      const QDBusConnection bus = connection();
      QTimer::singleShot(lateMs_, this, [this, bus, reply] {
        const QMutexLocker later(&mutex_);
        AnswerWith(bus, reply);
      });
      break;
    }
    case Answer::Never:
      break;
    case Answer::WithAString:
      AnswerWith(connection(), message().createReply(QStringLiteral("a{sa{sv}}")));
      break;
    }
    return {};
  }
  QDBusVariant Read(const QString &nameSpace, const QString &key) {
    const QMutexLocker lock(&mutex_);
    // Read wraps the value in a second variant.
    const QVariant value = QVariant::fromValue(QDBusVariant(settings_.value(nameSpace).value(key)));
    setDelayedReply(true);
    AnswerWith(connection(), message().createReply(QVariant::fromValue(QDBusVariant(value))));
    return {};
  }

private:
  // Called with the mutex held.
  void AnswerWith(QDBusConnection bus, const QDBusMessage &reply) {
    bus.send(reply);
    ++answered_;
  }

  mutable QMutex mutex_;
  PortalSettings settings_;
  Answer answer_ = Answer::AtOnce;
  int lateMs_ = 0;
  int answered_ = 0;
};

// The stand-in on the bus: Start puts it there, Stop takes it away again
// (its name vanishes, as when the portal ends). GiveWayTo hands the name to
// a new stand-in while the one before stays on the bus, as when a portal is
// replaced.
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
    Appear(settings, answer, lateMs);
  }

  void Stop() {
    if (current_.object) {
      QDBusConnection(current_.name).unregisterService(kService);
      former_.push_back(std::move(current_));
      current_ = {};
    }
    for (Portal &former : former_) {
      QDBusConnection(former.name).unregisterObject(kPath);
      QDBusConnection::disconnectFromBus(former.name);
      // Deleted in its thread's turn; nothing refers to it any more.
      former.object.release()->deleteLater();
    }
    former_.clear();
  }

  // The stand-in gives up the portal's name, to a new one with `settings`
  // that answers at once; it stays connected and answers what it was asked
  // (late, if so told) until the stand-in stops.
  void GiveWayTo(const PortalSettings &settings) {
    if (!Running("GiveWayTo"))
      return;
    QDBusConnection(current_.name).unregisterService(kService);
    former_.push_back(std::move(current_));
    current_ = {};
    Appear(settings, Answer::AtOnce, 0);
  }

  // Changes a setting and says so, as the portal does.
  void Change(const QString &nameSpace, const QString &key, const QVariant &value) {
    if (!Running("Change"))
      return;
    current_.object->Set(nameSpace, key, value);
    QDBusConnection(current_.name).send(SettingChangedSignal(nameSpace, key, value));
  }

  // Changes a setting without a word, as a portal whose backend missed it.
  void Put(const QString &nameSpace, const QString &key, const QVariant &value) {
    if (Running("Put"))
      current_.object->Set(nameSpace, key, value);
  }

  // The calls the portal now on the bus has answered (0 while it is stopped).
  int Answered() const { return current_.object ? current_.object->Answered() : 0; }
  // The calls the one before it (GiveWayTo) has answered.
  int FormerAnswered() const { return former_.empty() ? 0 : former_.back().object->Answered(); }
  // Returns once the bus has passed on all that the one before it sent.
  void FlushFormer() const {
    if (former_.empty())
      ADD_FAILURE() << "PortalStandIn::FlushFormer without a former stand-in: GiveWayTo first";
    // The bus handles a connection's messages in order: once it answered
    // this call, it has passed on everything sent before.
    else if (!QDBusConnection(former_.back().name)
                  .interface()
                  ->isServiceRegistered(kService)
                  .isValid())
      ADD_FAILURE() << "the bus did not answer the former stand-in";
  }

private:
  static inline const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

  struct Portal {
    QString name; // of its connection
    std::unique_ptr<PortalStandInObject> object;
  };

  void Appear(const PortalSettings &settings, Answer answer, int lateMs) {
    // A connection of its own each time: a fresh unique name, as a restarted portal has.
    current_.name = QStringLiteral("portal-stand-in-%1").arg(++starts_);
    QDBusConnection bus = QDBusConnection::connectToBus(
        qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), current_.name);
    current_.object = std::make_unique<PortalStandInObject>();
    current_.object->Configure(settings, answer, lateMs);
    current_.object->moveToThread(&thread_);
    if (!bus.registerObject(kPath, current_.object.get(), QDBusConnection::ExportAllSlots) ||
        !bus.registerService(kService))
      ADD_FAILURE() << "the stand-in could not take the portal's name on the tests' bus: "
                    << bus.lastError().message().toStdString();
  }

  // A change needs a portal on the bus; without one the test fails, saying
  // which helper was called when.
  bool Running(const char *helper) const {
    if (!current_.object)
      ADD_FAILURE() << "PortalStandIn::" << helper
                    << " while the stand-in is stopped: Start it first";
    return current_.object != nullptr;
  }

  QThread thread_;
  int starts_ = 0;
  Portal current_;
  std::vector<Portal> former_;
};

} // namespace testsupport
