// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "DesktopTheme.h"

QString DesktopThemeName(const QString &displayThemeName) {
  // GTK itself lets this variable win over the desktop's setting.
  const QString forced = qEnvironmentVariable("GTK_THEME");
  if (!forced.isEmpty()) {
    const qsizetype variant = forced.indexOf(u':');
    return variant < 0 ? forced : forced.left(variant) + u'-' + forced.mid(variant + 1);
  }
  return displayThemeName;
}

bool IsHighContrastName(QStringView themeName) {
  QString squeezed = themeName.toString().toLower();
  squeezed.remove(u'-').remove(u'_').remove(u' ');
  return squeezed.contains(u"highcontrast");
}

bool IsDarkName(QStringView themeName) {
  return themeName.contains(u"inverse", Qt::CaseInsensitive) ||
         themeName.endsWith(u"-dark", Qt::CaseInsensitive);
}
