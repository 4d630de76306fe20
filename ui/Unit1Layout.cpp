// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "Unit1Layout.h"

namespace {
// Character heights in pixels at 96 pixels per inch (8 pt and 14 pt).
constexpr TFontData kWindowFont{11, false, false};
constexpr TFontData kLarge{19, false, false};
constexpr TFontData kLargeBold{19, true, false};
constexpr TFontData kLargeItalic{19, false, true};

constexpr auto Label = TControlClass::Label;
constexpr auto Edit = TControlClass::Edit;
constexpr auto Button = TControlClass::Button;
constexpr int kNoTabStop = -1;
} // namespace

const TFormSettings kForm1Settings{
    "Form1", 250, 134, 696, 480, clGradientActiveCaption, kWindowFont,
    96, // pixels per inch the layout was made for
    13, // line height of the window font at that resolution
};

// clang-format off
const std::array<TControlRow, 19> kForm1Controls{{
  // Name        Class   Left  Top Width Height  Caption / Text                              Font          ParentFont Visible TabOrder     OnClick
  {{"Titel1",    Label,   162,  40,  364,  24,  "Lösung einer quadratischen Gelichung",       kLargeBold,   false,     true,   kNoTabStop}, nullptr},
  {{"Titel2",    Label,   272,  80,  144,  24,  "a x ² + b x + c = 0",                        kLarge,       false,     true,   kNoTabStop}, nullptr},
  {{"Label_a",   Label,    96, 136,   26,  24,  "a =",                                        kLarge,       false,     true,   kNoTabStop}, nullptr},
  {{"Label_b",   Label,   288, 136,   27,  24,  "b =",                                        kLarge,       false,     true,   kNoTabStop}, nullptr},
  {{"Label_c",   Label,   480, 136,   26,  24,  "c =",                                        kLarge,       false,     true,   kNoTabStop}, nullptr},
  {{"Label_x1",  Label,   120, 208,   36,  24,  "x1 =",                                       kLarge,       false,     false,  kNoTabStop}, nullptr},
  {{"Label_x2",  Label,   424, 208,   36,  24,  "x2 =",                                       kLarge,       false,     false,  kNoTabStop}, nullptr},
  {{"Label_12",  Label,   248, 208,   77,  24,  "x1 = x2 =",                                  kLarge,       false,     false,  kNoTabStop}, nullptr},
  {{"Label_x",   Label,   296, 208,   26,  24,  "x =",                                        kLarge,       false,     false,  kNoTabStop}, nullptr},
  {{"Edit_a",    Edit,    128, 136,   57,  21,  "0",                                          kWindowFont,  true,      true,   0},          nullptr},
  {{"Edit_b",    Edit,    320, 136,   57,  21,  "0",                                          kWindowFont,  true,      true,   1},          nullptr},
  {{"Edit_c",    Edit,    512, 136,   57,  21,  "0",                                          kWindowFont,  true,      true,   2},          nullptr},
  {{"Ende",      Button,  416, 336,  121,  25,  "Ende",                                       kLargeItalic, false,     true,   5},          "EndeClick"},
  {{"Rechnen",   Button,  112, 336,  121,  25,  "Rechnen",                                    kLargeItalic, false,     true,   4},          "RechnenClick"},
  {{"neu",       Button,  104, 336,  161,  25,  "Werte löschen",                              kLargeItalic, false,     false,  3},          "neuClick"},
  {{"Edit_x2",   Edit,    472, 208,   57,  21,  "",                                           kWindowFont,  true,      false,  6},          nullptr},
  {{"Edit_x1",   Edit,    176, 208,   57,  21,  "",                                           kWindowFont,  true,      false,  7},          nullptr},
  {{"Edit_x12",  Edit,    344, 208,   57,  21,  "",                                           kWindowFont,  true,      false,  8},          nullptr},
  {{"Meldung",   Edit,    232, 256,  193,  21,  "",                                           kWindowFont,  true,      false,  9},          nullptr},
}};
// clang-format on

// Edit_x12 shows the double root (behind "x1 = x2 =") or the root of the
// linear equation (behind "x ="); both are the one root x. Meldung has no
// label; its name says what it is. The descriptions say what the terse
// labels mean.
const std::array<TAccessibleName, 7> kForm1AccessibleNames{{
    {"Edit_a", "a =", "Koeffizient a"},
    {"Edit_b", "b =", "Koeffizient b"},
    {"Edit_c", "c =", "Koeffizient c"},
    {"Edit_x1", "x1 =", "Lösung x1"},
    {"Edit_x2", "x2 =", "Lösung x2"},
    {"Edit_x12", "x =", "Lösung x"},
    {"Meldung", "Meldung", ""},
}};
