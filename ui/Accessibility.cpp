#include "Accessibility.h"

#include "TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {
// Qt asks the factories for each class of an object's class chain, most
// derived first, so "TForm" also matches every window derived from it.
QAccessibleInterface *AccessibleForm(const QString &className, QObject *object) {
  if (className != QLatin1String(TForm::staticMetaObject.className()))
    return nullptr;
  auto *form = qobject_cast<TForm *>(object);
  if (form == nullptr || !form->isWindow())
    return nullptr;
  return new QAccessibleWidget(form, QAccessible::Window);
}
} // namespace

void InstallAccessibleForms() {
  static const bool installed = [] {
    QAccessible::installFactory(AccessibleForm);
    return true;
  }();
  (void)installed;
}
