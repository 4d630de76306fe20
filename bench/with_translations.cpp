// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Linked with the program's own main() into gleichung_translated: the same
// program that also loads the toolkit's translations for the user's language
// as it starts (one QTranslator with qtbase_<language>.qm), to keep their cost
// in view while the program itself does not load them yet.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
void LoadToolkitTranslations() {
  auto *translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(LoadToolkitTranslations)
