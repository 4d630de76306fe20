// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "WindowLook.h"

#include "DesktopTheme.h"
#include "SettingsPortal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace {

// Width of the focus ring, and of a frame drawn around a box or button.
constexpr int kFocusRingWidth = 2;
constexpr int kFrameWidth = 1;

// A dark palette reads white on dark: its window colour is the darker one.
bool IsDark(const QPalette &palette) {
  return RelativeLuminance(palette.color(QPalette::Active, QPalette::Window)) <
         RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText));
}

// Sets `role` in every colour group; `disabled`, when valid, for the disabled group.
void SetRole(QPalette &palette, QPalette::ColorRole role, const QColor &colour,
             const QColor &disabled = {}) {
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
  palette.setColor(QPalette::Disabled, role, disabled.isValid() ? disabled : colour);
}

// The program's own light or dark palette, for a preference the toolkit's
// palette does not follow; it keeps the toolkit's highlight. Every text reads
// on its background at 4.5 : 1 or more.
QPalette OwnPalette(const QPalette &toolkit, bool dark) {
  struct Colours {
    QColor window, base, alternate, text, disabledText, placeholder, light, midlight, mid, shade,
        shadow, link, visited;
  };
  static const Colours kDark{{0x32, 0x32, 0x32}, {0x24, 0x24, 0x24}, {0x2C, 0x2C, 0x2C},
                             {0xF0, 0xF0, 0xF0}, {0x80, 0x80, 0x80}, {0xA0, 0xA0, 0xA0},
                             {0x48, 0x48, 0x48}, {0x3C, 0x3C, 0x3C}, {0x2A, 0x2A, 0x2A},
                             {0x1E, 0x1E, 0x1E}, {0x00, 0x00, 0x00}, {0x7C, 0xB8, 0xF0},
                             {0xC0, 0x9C, 0xF0}};
  static const Colours kLight{{0xEF, 0xEF, 0xEF}, {0xFF, 0xFF, 0xFF}, {0xF7, 0xF7, 0xF7},
                              {0x00, 0x00, 0x00}, {0x80, 0x80, 0x80}, {0x6E, 0x6E, 0x6E},
                              {0xFF, 0xFF, 0xFF}, {0xCA, 0xCA, 0xCA}, {0xB8, 0xB8, 0xB8},
                              {0x9F, 0x9F, 0x9F}, {0x76, 0x76, 0x76}, {0x00, 0x00, 0xFF},
                              {0xFF, 0x00, 0xFF}};
  const Colours &c = dark ? kDark : kLight;
  QPalette palette = toolkit;
  SetRole(palette, QPalette::Window, c.window);
  SetRole(palette, QPalette::Button, c.window);
  SetRole(palette, QPalette::Base, c.base, c.window);
  SetRole(palette, QPalette::AlternateBase, c.alternate);
  SetRole(palette, QPalette::ToolTipBase, c.base);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
    SetRole(palette, role, c.text, c.disabledText);
  SetRole(palette, QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::black));
  SetRole(palette, QPalette::PlaceholderText, c.placeholder);
  SetRole(palette, QPalette::Light, c.light);
  SetRole(palette, QPalette::Midlight, c.midlight);
  SetRole(palette, QPalette::Mid, c.mid);
  SetRole(palette, QPalette::Dark, c.shade);
  SetRole(palette, QPalette::Shadow, c.shadow);
  SetRole(palette, QPalette::Link, c.link);
  SetRole(palette, QPalette::LinkVisited, c.visited);
  return palette;
}

// Brings the application palette up to date after the desktop's theme changed,
// where the toolkit does not do it itself; returns whether it changed it.
bool RenewApplicationPalette() {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  // Qt 6.4 (Debian 12): on a theme change its GTK theme gives the style a new
  // standard palette (light or dark, from the theme's name) but leaves the
  // application palette as it was at start-up. The application takes the new
  // one, so that the window and every box the program opens follow the theme.
  // Qt 6.5 and later (Debian 13: 6.8) renew the application palette from the
  // theme's own colours themselves.
  const QPalette fresh = QApplication::style()->standardPalette();
  if (fresh == QApplication::palette())
    return false;
  QApplication::setPalette(fresh);
  return true;
#else
  return false;
#endif
}

// Fills the band of `width` pixels just outside `inner`.
void FillRing(QPainter &painter, const QRect &inner, int width, const QColor &colour) {
  const QRect outer = inner.adjusted(-width, -width, width, width);
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
  painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
  painter.fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
  painter.fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

} // namespace

QPalette DesktopScheme(const QPalette &toolkit, QStringView themeName,
                       const DesktopPreferences &preferences) {
  const TColourSchemePreference preferred = preferences.ColourScheme;
  const bool toolkitHighContrast = IsHighContrast(toolkit);
  if (toolkitHighContrast || IsHighContrastName(themeName) || preferences.HigherContrast()) {
    // Light or dark as the portal prefers; else as the palette (or, unless
    // the palette is a high-contrast one, the theme's name) is.
    const bool dark = preferred == TColourSchemePreference::None
                          ? IsDark(toolkit) || (!toolkitHighContrast && IsDarkName(themeName))
                          : preferred == TColourSchemePreference::Dark;
    if (toolkitHighContrast && IsDark(toolkit) == dark)
      return toolkit;
    return HighContrastPalette(dark);
  }
  QPalette scheme = toolkit;
  if (preferred != TColourSchemePreference::None &&
      IsDark(toolkit) != (preferred == TColourSchemePreference::Dark))
    scheme = OwnPalette(toolkit, preferred == TColourSchemePreference::Dark);
  if (preferences.Accent.has_value())
    SetRole(scheme, QPalette::Highlight, *preferences.Accent);
  return scheme;
}

QPalette HighContrastPalette(bool dark) {
  const QColor back = dark ? Qt::black : Qt::white;
  const QColor ink = dark ? Qt::white : Qt::black;
  // window text, button, light, dark, mid, text, bright text, base, window
  QPalette palette(ink, back, back, ink, ink, ink, ink, back, back);
  palette.setColor(QPalette::ButtonText, ink);
  palette.setColor(QPalette::Highlight, ink);
  palette.setColor(QPalette::HighlightedText, back);
  palette.setColor(QPalette::Shadow, ink);
  return palette;
}

WindowLook &WindowLook::Instance() {
  // One per application, ended with it; a test's later application gets its own.
  static QPointer<WindowLook> instance;
  if (instance.isNull())
    instance = new WindowLook();
  return *instance;
}

WindowLook::WindowLook() : QObject(QCoreApplication::instance()) {
  themeName_ = DesktopThemeName();
  portal_ =
      new SettingsPortal(QDBusConnection::sessionBus(), SettingsPortal::kStartTimeoutMs, this);
  connect(portal_, &SettingsPortal::PreferencesChanged, this, &WindowLook::Schedule);
  // The toolkit's palette changes also while no window is open; a theme
  // change comes to every window.
  QCoreApplication::instance()->installEventFilter(this);
  Update();
}

bool WindowLook::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::ApplicationPaletteChange:
    // The application's own, once; a palette the look renews itself is taken
    // in the update that renews it.
    if (watched == QCoreApplication::instance() && !renewingPalette_)
      Schedule();
    break;
  case QEvent::ThemeChange:
    // Its name may say high contrast now, and the application palette may
    // need renewing.
    themeChanged_ = true;
    Schedule();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

const DesktopPreferences &WindowLook::Preferences() const {
  return portal_->Preferences();
}

void WindowLook::Schedule() {
  if (scheduled_)
    return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (scheduled_)
          Update();
      },
      Qt::QueuedConnection);
}

void WindowLook::Update() {
  scheduled_ = false;
  if (themeChanged_) {
    themeChanged_ = false;
    themeName_ = DesktopThemeName();
    renewingPalette_ = true;
    RenewApplicationPalette();
    renewingPalette_ = false;
  }
  const QPalette scheme =
      DesktopScheme(QApplication::palette(), themeName_, portal_->Preferences());
  if (updated_ && scheme == scheme_)
    return;
  updated_ = true;
  scheme_ = scheme;
  highContrast_ = IsHighContrast(scheme_);
  emit Changed();
}

TFormColours WindowLook::FormColours(TColor windowColour) const {
  const QColor background = ColorToRGB(windowColour, scheme_);
  QPalette colours = scheme_;
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::WindowText, ColorToRGB(clWindowText, scheme_));
  colours.setColor(QPalette::Text, ColorToRGB(clWindowText, scheme_));
  colours.setColor(QPalette::Base, ColorToRGB(clWindow, scheme_));
  // Selected text as readable as any other; the selection of an inactive
  // window is the edit box's own affair (EditPalette).
  colours.setColor(QPalette::Active, QPalette::Highlight, ReadableSelection(scheme_));
  return {colours, FocusColour(scheme_, background), highContrast_};
}

QPalette WindowLook::BoxPalette() const {
  QPalette colours = scheme_;
  colours.setColor(QPalette::Active, QPalette::Highlight, ReadableSelection(scheme_));
  return colours;
}

std::optional<QPalette> WindowLook::PaletteOf(const QWidget &widget, TLookPart part) const {
  switch (part.Kind) {
  case TLookPart::Window:
    return FormColours(part.Background).Palette;
  case TLookPart::EditBox: {
    // Only the selection's colours are the box's own; the rest it takes from
    // the window as any other control does.
    const QWidget *parent = widget.parentWidget();
    return EditPalette(widget.palette(), parent != nullptr ? parent->palette() : scheme_);
  }
  case TLookPart::Box:
    break;
  }
  return BoxPalette();
}

void WindowLook::Follow(QWidget &widget, TLookPart part) {
  // A change that waits for the next turn of the event loop is taken now:
  // the widget shows the newest look from its first frame.
  if (scheduled_)
    Update();
  const auto apply = [this, &widget, part] {
    if (const std::optional<QPalette> palette = PaletteOf(widget, part))
      widget.setPalette(*palette);
  };
  apply();
  // Connected in the order widgets start following: a window before the edit
  // boxes it holds.
  connect(this, &WindowLook::Changed, &widget, apply);
}

std::optional<QPalette> EditPalette(const QPalette &own, const QPalette &surroundings) {
  // A selection shows only while the box has the focus in the active window.
  // The toolkit takes it away when the focus moves on within the window, but
  // keeps it, drawn in the inactive colours, while another window is active:
  // there the selected text is drawn like any other text. In the active
  // window the selected text reads at 4.5 : 1 on the selection
  // (ReadableSelection), in the colours of the box's surroundings.
  const QColor base = own.color(QPalette::Inactive, QPalette::Base);
  const QColor text = own.color(QPalette::Inactive, QPalette::Text);
  const QColor selection = ReadableSelection(surroundings);
  if (own.color(QPalette::Inactive, QPalette::Highlight) == base &&
      own.color(QPalette::Inactive, QPalette::HighlightedText) == text &&
      own.color(QPalette::Active, QPalette::Highlight) == selection)
    return std::nullopt;
  QPalette colours = own;
  colours.setColor(QPalette::Inactive, QPalette::Highlight, base);
  colours.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
  colours.setColor(QPalette::Active, QPalette::Highlight, selection);
  return colours;
}

void PaintFocusAndFrames(QPainter &painter, const TFormColours &colours,
                         std::span<const QRect> framed, std::optional<QRect> focused) {
  const int frame = colours.Frames ? kFrameWidth : 0;
  if (colours.Frames) {
    const QColor text = colours.Palette.color(QPalette::Active, QPalette::Text);
    for (const QRect &control : framed)
      FillRing(painter, control, frame, text);
  }
  // The ring lies on the window's background, outside the control's own
  // look, which it leaves as the style draws it.
  if (focused.has_value())
    FillRing(painter, focused->adjusted(-frame, -frame, frame, frame), kFocusRingWidth,
             colours.Focus);
}
