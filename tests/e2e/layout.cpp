// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Writes the main window's layout table as shell variables, the one place the
// end-to-end scripts take the points they click and measure from (layout_lib.sh
// sources the file the build writes):
//
//   e2e_layout <layout.sh>
//
//   LAYOUT_PIXELS_PER_INCH=96
//   LAYOUT_Edit_a="128 136 57 21"     left, top, width and height of each
//                                     control in the client area, in pixels
//                                     at that resolution
//   LAYOUT_Edit_a_CLASS=Edit          Label, Edit or Button
#include "Unit1Layout.h"

#include <cstdio>
#include <fstream>

namespace {

const char *ClassName(TControlClass type) {
  switch (type) {
  case TControlClass::Label:
    return "Label";
  case TControlClass::Edit:
    return "Edit";
  case TControlClass::Button:
    return "Button";
  }
  return "";
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("usage: e2e_layout <layout.sh>\n", stderr);
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "# The main window's layout (ui/Unit1Layout.cpp), written by e2e_layout.\n"
      << "LAYOUT_PIXELS_PER_INCH=" << kForm1Settings.PixelsPerInch << '\n';
  for (const TControlRow &row : kForm1Controls)
    out << "LAYOUT_" << row.Name << "=\"" << row.Left << ' ' << row.Top << ' ' << row.Width << ' '
        << row.Height << "\"\n"
        << "LAYOUT_" << row.Name << "_CLASS=" << ClassName(row.Class) << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "e2e_layout: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
