// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Accessibility.h"

#include "AccessibleEdit.h"
#include "AccessibleEventOrder.h"
#include "Announcement.h"
#include "window/Controls.h"
#include "window/TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <mutex>

namespace {
bool Is(const QString &className, const QMetaObject &type) {
  return className == QLatin1String(type.className());
}

// Qt asks the factories for each class of an object's class chain, most
// derived first, so "TForm" also matches every window derived from it.
QAccessibleInterface *AccessibleInterface(const QString &className, QObject *object) {
  if (Is(className, TForm::staticMetaObject)) {
    auto *form = qobject_cast<TForm *>(object);
    if (form == nullptr || !form->isWindow())
      return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  if (Is(className, TEdit::staticMetaObject)) {
    if (auto *edit = qobject_cast<TEdit *>(object))
      return new TAccessibleEdit(edit);
    return nullptr;
  }
  if (Is(className, TAnnouncement::staticMetaObject)) {
    if (auto *announcement = qobject_cast<TAnnouncement *>(object))
      return new QAccessibleWidget(announcement, QAccessible::Notification);
    return nullptr;
  }
  return nullptr;
}
} // namespace

void InstallAccessibleInterfaces() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    QAccessible::installFactory(AccessibleInterface);
    InstallAccessibleEventOrder();
  });
}
