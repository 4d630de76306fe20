// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The outcomes of Rechnen that the tests of what a screen reader is told
// share with the end-to-end scripts: one table, rechnen_outcomes.json beside
// this header, read at run time (its "about" says what each field holds).
#pragma once

#include "JsonTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef GLEICHUNG_RECHNEN_OUTCOMES
#error "GLEICHUNG_RECHNEN_OUTCOMES names the file rechnen_outcomes.json"
#endif

namespace testsupport {

struct RechnenCase {
  std::string Name;
  std::string A, B, C; // as typed, with a decimal comma
  // The controls shown beside the inputs, each with its text (none for a label).
  std::vector<std::pair<std::string, std::optional<std::string>>> Shows;
  std::string Announced; // "" when nothing is heard
  std::string Error;     // the error box's message, "" for none
};

// Every case of the table, in its order. A table that cannot be read ends the
// test with an exception naming the file and what is wrong.
inline std::vector<RechnenCase> RechnenCases() {
  const QString path = QStringLiteral(GLEICHUNG_RECHNEN_OUTCOMES);
  return TableOf<RechnenCase>(path, "cases", [&path](const QJsonObject &row) {
    RechnenCase c;
    c.Name = TableText(row, "name");
    const QJsonArray coefficients = row.value(QStringLiteral("coefficients")).toArray();
    if (c.Name.empty() || coefficients.size() != 3)
      TableFault(path, "a case without a name or three coefficients");
    c.A = coefficients[0].toString().toStdString();
    c.B = coefficients[1].toString().toStdString();
    c.C = coefficients[2].toString().toStdString();
    const QJsonObject shows = row.value(QStringLiteral("shows")).toObject();
    for (auto it = shows.begin(); it != shows.end(); ++it)
      c.Shows.emplace_back(
          it.key().toStdString(),
          it.value().isNull() ? std::nullopt : std::optional(it.value().toString().toStdString()));
    c.Announced = TableText(row, "announced");
    c.Error = TableText(row, "error");
    return c;
  });
}

} // namespace testsupport
