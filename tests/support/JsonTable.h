// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The rows of a table the tests share with the end-to-end scripts, a JSON
// file whose object holds them as an array under one key.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Thrown for a table that cannot be used: its message names the file and what
// is wrong, and the test that reads it ends with it.
[[noreturn]] inline void TableFault(const QString &path, const std::string &what) {
  throw std::runtime_error(path.toStdString() + ": " + what);
}

// The array under `key` in the file at `path`; a file that cannot be read or
// parsed, or an empty or missing array, is a TableFault.
inline QJsonArray TableRows(const QString &path, const char *key) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    TableFault(path, "cannot be read");
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (document.isNull())
    TableFault(path, error.errorString().toStdString());
  const QJsonArray rows = document.object().value(QString::fromLatin1(key)).toArray();
  if (rows.isEmpty())
    TableFault(path, std::string("no ") + key);
  return rows;
}

// The text of a row's field, "" where it has none.
inline std::string TableText(const QJsonObject &row, const char *key) {
  return row.value(QString::fromLatin1(key)).toString().toStdString();
}

// Every row of the table, in its order, each made by `readRow` from its
// object (which raises a TableFault for a row it cannot use).
template <typename Row, typename ReadRow>
std::vector<Row> TableOf(const QString &path, const char *key, ReadRow readRow) {
  std::vector<Row> rows;
  for (const QJsonValue &value : TableRows(path, key))
    rows.push_back(readRow(value.toObject()));
  return rows;
}

} // namespace testsupport
