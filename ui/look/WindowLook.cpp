// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "WindowLook.h"

#include "DesktopTheme.h"
#include "SettingsPortal.h"

#include <QApplication>
#include <QDBusConnection>
#include <QPainter>
#include <QPointer>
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
// on its background at 4.5 : 1 or more (the dark one: #F0F0F0 on #323232 at
// 11.9 : 1, on the #242424 boxes at 14.3 : 1).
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
    return HighContrastPalette(dark ? u"HighContrastInverse" : u"HighContrast");
  }
  QPalette scheme = toolkit;
  if (preferred != TColourSchemePreference::None &&
      IsDark(toolkit) != (preferred == TColourSchemePreference::Dark))
    scheme = OwnPalette(toolkit, preferred == TColourSchemePreference::Dark);
  if (preferences.Accent.has_value())
    SetRole(scheme, QPalette::Highlight, *preferences.Accent);
  return scheme;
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
  connect(portal_, &SettingsPortal::PreferencesChanged, this, &WindowLook::Update);
  // The toolkit's palette changes also while no window is open.
  QCoreApplication::instance()->installEventFilter(this);
  Update();
}

bool WindowLook::eventFilter(QObject *watched, QEvent *event) {
  if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
    Update();
  return QObject::eventFilter(watched, event);
}

const DesktopPreferences &WindowLook::Preferences() const {
  return portal_->Preferences();
}

void WindowLook::Update() {
  const QPalette scheme =
      DesktopScheme(QApplication::palette(), themeName_, portal_->Preferences());
  if (updated_ && scheme == scheme_)
    return;
  updated_ = true;
  scheme_ = scheme;
  highContrast_ = IsHighContrast(scheme_);
  emit Changed();
}

void WindowLook::ThemeChanged() {
  // Its name may say high contrast now, and the application palette may
  // need renewing (which comes back here as a palette change).
  themeName_ = DesktopThemeName();
  if (!RefreshToolkitPalette())
    Update();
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

void WindowLook::Follow(QWidget &box) {
  box.setPalette(BoxPalette());
  connect(this, &WindowLook::Changed, &box, [this, &box] { box.setPalette(BoxPalette()); });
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
