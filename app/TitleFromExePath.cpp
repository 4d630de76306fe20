// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "TitleFromExePath.h"

#include <QFile>
#include <QLocale>

QString TitleFromExePath(std::string_view exePath) {
  // File names are bytes; the system's file-name encoding turns them into text.
  QString name =
      QFile::decodeName(QByteArray(exePath.data(), static_cast<qsizetype>(exePath.size())));
  name = name.mid(name.lastIndexOf(u'/') + 1);
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
    name.truncate(dot);
  if (name.isEmpty())
    return name;

  // The first character (one code point, possibly a surrogate pair) keeps its case.
  const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
  QString title = name.left(firstLength) + QLocale::system().toLower(name.mid(firstLength));

  constexpr qsizetype kMaxTitleLength = 255;
  if (title.size() > kMaxTitleLength) {
    qsizetype cut = kMaxTitleLength;
    if (title.at(cut - 1).isHighSurrogate())
      --cut;
    title.truncate(cut);
  }
  return title;
}
