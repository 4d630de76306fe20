// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "ExactCaption.h"

#include <QGuiApplication>
#include <QWidget>

QString LiteralCaption(const QString &caption) {
  // Qt removes a lone "[*]" (or shows it as "*" while the window is marked
  // modified) and shows a doubled "[*][*]" as one "[*]". "[*]" cannot overlap
  // itself, so doubling every one gives back the caption unchanged.
  QString text = caption;
  return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

void SetExactWindowTitle(QWidget &window, const QString &caption) {
  window.setWindowTitle(LiteralCaption(caption));
}

void SetExactIconText(QWidget &window, const QString &caption) {
  window.setWindowIconText(LiteralCaption(caption));
}

namespace {
void ClearDisplayName() {
  if (!QGuiApplication::applicationDisplayName().isEmpty())
    QGuiApplication::setApplicationDisplayName(QString());
}
} // namespace

void KeepCaptionsExact() {
  QCoreApplication *app = QCoreApplication::instance();
  if (qobject_cast<QGuiApplication *>(app) == nullptr)
    return;
  ClearDisplayName();
  // Marked on the application object, so a new one is watched afresh.
  static constexpr char kWatched[] = "gleichungKeepsCaptionsExact";
  if (app->property(kWatched).toBool())
    return;
  app->setProperty(kWatched, true);
  QObject::connect(qGuiApp, &QGuiApplication::applicationDisplayNameChanged, app,
                   &ClearDisplayName);
}
