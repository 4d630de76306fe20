// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The look of the program's windows, in one place. Every source of the
// desktop's preferences feeds it — the toolkit's palette, the GTK theme's name
// (GTK_THEME or XSETTINGS), the settings portal — and it builds every palette
// the program paints with and hands it to the main window, its edit boxes and
// every box the program opens, again whenever a source changes.
//
//   DesktopScheme         the scheme: the palette the sources give together
//   HighContrastPalette   black on white or white on black
//   WindowLook            the program's one look: Instance, Scheme, Preferences,
//                         Changed
//     TLookPart           what a widget is to the look: a window, a box, an edit box
//     Follow              a widget takes its part's palette now and on every change
//     FormColours         a window's palette, focus ring and frames
//     BoxPalette          the palette of a box the program opens
//   TFormColours          what a window made from layout data paints with
//   EditPalette           an edit box's palette in its surroundings
//   PaintFocusAndFrames   the focus ring and the high-contrast frames
//
// Words: the scheme is the palette the desktop's sources give together; the
// look is what the program makes of it, a palette for each widget (what the
// widget paints from) and a window's focus ring and frames; a colour is one
// entry of a palette.
#pragma once

#include "DesktopPreferences.h"
#include "SchemeColours.h"

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>

class QPainter;
class QWidget;
class SettingsPortal;

// The scheme the window paints from, from the toolkit's palette, the GTK
// theme's name and the portal's preferences:
// - high contrast when any of them says so (a high-contrast palette, a theme
//   named so, the portal's contrast preference): the toolkit's palette when
//   it is one already, else black on white, or white on black when the
//   colour scheme preference (or else the theme) is dark;
// - otherwise the toolkit's palette, made dark (or light) where the portal
//   prefers dark (or light) and the palette is not;
// - the portal's accent colour, outside high contrast, as the highlight.
// A preference the portal does not state changes nothing.
QPalette DesktopScheme(const QPalette &toolkit, QStringView themeName,
                       const DesktopPreferences &preferences);

// Black on white, or white on black when `dark`; every text at 21 : 1, the
// selection as well.
QPalette HighContrastPalette(bool dark);

// What a window made from layout data paints with.
struct TFormColours {
  QPalette Palette;    // window, texts, boxes, buttons and the readable selection
  QColor Focus;        // the focus ring, 3 : 1 on the window's background
  bool Frames = false; // boxes and buttons framed in the text colour (high contrast)
};

// What a widget is to the look, which decides the palette it gets.
struct TLookPart {
  enum TKind : std::uint8_t {
    Window,  // a window made from layout data: FormColours(Background).Palette
    Box,     // a box the program opens (error box, menu): BoxPalette()
    EditBox, // an edit box: EditPalette() in its parent's palette
  };
  TKind Kind;
  TColor Background = clGradientActiveCaption; // a window's layout colour
};

class WindowLook : public QObject {
  Q_OBJECT
public:
  // The look of the running application, made on first use: it reads the
  // desktop's preferences then, so the first frame is already in them.
  static WindowLook &Instance();

  const QPalette &Scheme() const { return scheme_; }
  bool HighContrast() const { return highContrast_; }
  const DesktopPreferences &Preferences() const;

  // The one way to take the look: `widget` gets the palette of `part` now and
  // again on every change while it lives. A window follows before the edit
  // boxes on it, which take their colours from it.
  void Follow(QWidget &widget, TLookPart part);

  // The colours of a window whose background is the layout colour `windowColour`.
  TFormColours FormColours(TColor windowColour) const;
  // The palette of a box the program opens: the scheme, selection readable.
  QPalette BoxPalette() const;

signals:
  // The scheme changed: every widget that follows the look has its new
  // palette already when this is emitted.
  void Changed();

protected:
  // Every source's change comes in here: the toolkit's palette, the desktop's
  // theme (on any window), and the portal; the look is updated once for all
  // that arrive in one turn of the event loop.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  WindowLook();
  void Schedule();
  void Update();
  // The palette `widget` takes as `part`; empty when it has it already.
  std::optional<QPalette> PaletteOf(const QWidget &widget, TLookPart part) const;

  QString themeName_; // the GTK theme, as last read
  SettingsPortal *portal_ = nullptr;
  QPalette scheme_;
  bool highContrast_ = false;
  bool updated_ = false;
  bool scheduled_ = false;    // an update waits for the next turn of the event loop
  bool themeChanged_ = false; // the theme's name is to be read again
  bool renewingPalette_ = false;
};

// The palette of an edit box whose own palette is `own`, inside
// `surroundings`: the selection shows only while the box has the focus in the
// active window (drawn as plain text otherwise) and reads at 4.5 : 1 there.
// Empty when `own` is already so.
std::optional<QPalette> EditPalette(const QPalette &own, const QPalette &surroundings);

// Paints, on a window's background, the frames of `framed` (in high contrast)
// and the focus ring around `focused`, both outside the controls' own areas.
void PaintFocusAndFrames(QPainter &painter, const TFormColours &colours,
                         std::span<const QRect> framed, std::optional<QRect> focused);
