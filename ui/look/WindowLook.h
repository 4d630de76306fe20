// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The look of the program's windows in one place. Every source of the
// desktop's preferences feeds it — the toolkit's palette, the GTK theme's
// name (GTK_THEME or XSETTINGS), the settings portal — and it hands the main
// window, its edit boxes and every box the program opens their colours,
// again whenever one of the sources changes.
//
//   DesktopScheme         the palette the sources give together
//   WindowLook            the program's one look: Instance, Changed
//     FormColours         a window's palette, focus ring and frames
//     Follow              a box the program opens takes the look, and keeps it
//     ThemeChanged        the desktop's theme changed (TForm forwards the event;
//                         the toolkit's palette the look watches by itself)
//   EditPalette           an edit box's selection colours
//   PaintFocusAndFrames   the focus ring and the high-contrast frames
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

#include <optional>
#include <span>

class QPainter;
class QWidget;
class SettingsPortal;

// The palette the window paints from, from the toolkit's palette, the GTK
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

// What a window built from layout data paints with.
struct TFormColours {
  QPalette Palette; // window, texts, boxes, buttons and the readable selection
  QColor Focus;     // the focus ring, 3 : 1 on the window's background
  bool Frames;      // boxes and buttons framed in the text colour (high contrast)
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

  // The colours of a window whose background is the layout colour `windowColour`.
  TFormColours FormColours(TColor windowColour) const;
  // The palette of a box the program opens: the scheme, selection readable.
  QPalette BoxPalette() const;
  // Gives `box` the box palette now and on every change while it lives.
  void Follow(QWidget &box);

  // The desktop's theme changed (QEvent::ThemeChange): reads the sources
  // again. A change of the toolkit's palette the look sees by itself.
  void ThemeChanged();

signals:
  // The scheme changed: every window and box repaints in it.
  void Changed();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  WindowLook();
  void Update();

  QString themeName_; // the GTK theme, as last read
  SettingsPortal *portal_ = nullptr;
  QPalette scheme_;
  bool highContrast_ = false;
  bool updated_ = false;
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
