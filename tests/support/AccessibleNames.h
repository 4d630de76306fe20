// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// What a screen reader meets for each control of the main window, as the
// tests state it: one table, accessible_names.json beside this header, which
// the end-to-end scripts read too (its "about" says what each field holds).
#pragma once

#include "JsonTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <string>
#include <vector>

#ifndef GLEICHUNG_ACCESSIBLE_NAMES
#error "GLEICHUNG_ACCESSIBLE_NAMES names the file accessible_names.json"
#endif

namespace testsupport {

struct AccessibleControl {
  std::string Control;     // its object name
  std::string Role;        // "label", "text" or "button"
  std::string Name;        // the accessible name
  std::string Description; // "" for none
};

// Every control of the table, in its order. A table that cannot be read ends
// the test with an exception naming the file and what is wrong.
inline std::vector<AccessibleControl> AccessibleControls() {
  const QString path = QStringLiteral(GLEICHUNG_ACCESSIBLE_NAMES);
  const QJsonArray rows = TableRows(path, "controls");
  std::vector<AccessibleControl> controls;
  for (const QJsonValue &value : rows) {
    const QJsonObject row = value.toObject();
    const auto field = [&row](const char *key) {
      return row.value(QString::fromLatin1(key)).toString().toStdString();
    };
    AccessibleControl control{field("control"), field("role"), field("name"), field("description")};
    if (control.Control.empty() || control.Name.empty() ||
        (control.Role != "label" && control.Role != "text" && control.Role != "button"))
      TableFault(path, "a control without an object name, a name or a known role");
    controls.push_back(std::move(control));
  }
  return controls;
}

} // namespace testsupport
