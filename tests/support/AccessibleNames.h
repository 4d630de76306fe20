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
  return TableOf<AccessibleControl>(path, "controls", [&path](const QJsonObject &row) {
    AccessibleControl control{TableText(row, "control"), TableText(row, "role"),
                              TableText(row, "name"), TableText(row, "description")};
    if (control.Control.empty() || control.Name.empty() ||
        (control.Role != "label" && control.Role != "text" && control.Role != "button"))
      TableFault(path, "a control without an object name, a name or a known role");
    return control;
  });
}

} // namespace testsupport
