// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The stored layout of a window as data: its colours and fonts, its settings,
// its rows of controls and what a screen reader calls them. The window that
// loads it is TForm (TForm.h); the controls it makes are in Controls.h.
//
//   TColor                  colour values of the layout data (SchemeColours.h)
//   TFontData, MakeFont     fonts given by character height in pixels
//   TFormSettings           one stored window
//   TControlData/Row        its rows of controls, buttons naming their handlers
//   TAccessibleName         what a screen reader announces for a control
#pragma once

#include "look/SchemeColours.h"

#include <QFont>

// A font of the layout data. Height is the character height in pixels: the
// height of the glyphs without the font's internal leading.
struct TFontData {
  int Height;
  bool Bold;
  bool Italic;
};

// The one face every font of the window uses (see LayoutData.cpp).
QFont MakeFont(int characterHeight, bool bold, bool italic);

enum class TControlClass { Label, Edit, Button };

// The settings of a stored window.
struct TFormSettings {
  const char *Caption;
  int Left, Top, Width, Height; // outer bounds, frame included
  TColor Color;                 // background of the client area
  TFontData Font;               // the window font
  int PixelsPerInch;            // resolution the layout was made for
  int TextHeight;               // line height of the window font at that resolution
};

// One control of a stored window. Positions and sizes are client-area
// pixels at the layout's resolution. TabOrder is -1 for controls that never
// take the focus.
struct TControlData {
  const char *Name;
  TControlClass Class;
  int Left, Top, Width, Height;
  const char *Text;
  TFontData Font;
  bool ParentFont; // true: the window font, and Font is not used
  bool Visible;
  int TabOrder;
};

// A row of the layout table: the control and, for buttons, the name of its
// click handler (nullptr for none), a method of the window's class.
struct TControlRow : TControlData {
  const char *OnClick;
};

// What a screen reader announces for a control: its name, as the label in
// front of it reads, and a description that may add context ("" for none).
struct TAccessibleName {
  const char *Control;
  const char *Name;
  const char *Description;
};
