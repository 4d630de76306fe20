// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "DesktopTheme.h"

#include "XSettings.h"

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace {

struct FreeDeleter {
  void operator()(void *memory) const { std::free(memory); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

// The calls of the X client library this needs, taken from the copy that the toolkit's X11
// platform has loaded (only then is there a connection to ask). Linking the library instead
// would put it first in the program's symbol search order, which every symbol the toolkit's
// own libraries bind at start-up would pass through: some 1.5 % more instructions before the
// window shows.
struct Xcb {
  decltype(&xcb_parse_display) parse_display = nullptr;
  decltype(&xcb_intern_atom) intern_atom = nullptr;
  decltype(&xcb_intern_atom_reply) intern_atom_reply = nullptr;
  decltype(&xcb_get_selection_owner) get_selection_owner = nullptr;
  decltype(&xcb_get_selection_owner_reply) get_selection_owner_reply = nullptr;
  decltype(&xcb_get_property) get_property = nullptr;
  decltype(&xcb_get_property_reply) get_property_reply = nullptr;
  decltype(&xcb_get_property_value) get_property_value = nullptr;
  decltype(&xcb_get_property_value_length) get_property_value_length = nullptr;
};

template <class F> bool Resolve(void *library, const char *name, F &function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The loaded library's calls, or nothing where it is not loaded (never loads it).
std::optional<Xcb> LoadedXcb() {
  // The handle is kept: the platform keeps the library for the program's life anyway.
  void *library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr)
    return std::nullopt;
  Xcb xcb;
  if (!Resolve(library, "xcb_parse_display", xcb.parse_display) ||
      !Resolve(library, "xcb_intern_atom", xcb.intern_atom) ||
      !Resolve(library, "xcb_intern_atom_reply", xcb.intern_atom_reply) ||
      !Resolve(library, "xcb_get_selection_owner", xcb.get_selection_owner) ||
      !Resolve(library, "xcb_get_selection_owner_reply", xcb.get_selection_owner_reply) ||
      !Resolve(library, "xcb_get_property", xcb.get_property) ||
      !Resolve(library, "xcb_get_property_reply", xcb.get_property_reply) ||
      !Resolve(library, "xcb_get_property_value", xcb.get_property_value) ||
      !Resolve(library, "xcb_get_property_value_length", xcb.get_property_value_length))
    return std::nullopt;
  return xcb;
}

xcb_atom_t Atom(const Xcb &xcb, xcb_connection_t *connection, const QByteArray &name) {
  const XcbReply<xcb_intern_atom_reply_t> reply(xcb.intern_atom_reply(
      connection,
      xcb.intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.constData()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Net/ThemeName from the XSETTINGS manager of the display's default screen.
QString XSettingsThemeName() {
  const auto *x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // Other platforms may offer the interface without a connection.
  xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr)
    return {};
  const std::optional<Xcb> loaded = LoadedXcb();
  if (!loaded)
    return {};
  const Xcb &xcb = *loaded;
  // The screen number from DISPLAY, as the connection was opened.
  char *host = nullptr;
  int display = 0;
  int screen = 0;
  if (xcb.parse_display(nullptr, &host, &display, &screen) == 0)
    screen = 0;
  std::free(host);
  const xcb_atom_t selection = Atom(xcb, connection, "_XSETTINGS_S" + QByteArray::number(screen));
  if (selection == XCB_ATOM_NONE)
    return {};
  const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb.get_selection_owner_reply(
      connection, xcb.get_selection_owner(connection, selection), nullptr));
  if (!owner || owner->owner == XCB_WINDOW_NONE)
    return {};
  const xcb_atom_t settings = Atom(xcb, connection, "_XSETTINGS_SETTINGS");
  const XcbReply<xcb_get_property_reply_t> property(xcb.get_property_reply(
      connection, xcb.get_property(connection, 0, owner->owner, settings, settings, 0, 1 << 16),
      nullptr));
  if (!property || property->format != 8)
    return {};
  const std::optional<std::string> name = XSettingsString(
      std::span(static_cast<const std::uint8_t *>(xcb.get_property_value(property.get())),
                std::size_t(xcb.get_property_value_length(property.get()))),
      "Net/ThemeName");
  return name.has_value() ? QString::fromStdString(*name) : QString();
}

} // namespace

QString DesktopThemeName() {
  // GTK itself lets this variable win over the desktop's setting.
  const QString forced = qEnvironmentVariable("GTK_THEME");
  if (!forced.isEmpty()) {
    const qsizetype variant = forced.indexOf(u':');
    return variant < 0 ? forced : forced.left(variant) + u'-' + forced.mid(variant + 1);
  }
  return XSettingsThemeName();
}

bool IsHighContrastName(QStringView themeName) {
  QString squeezed = themeName.toString().toLower();
  squeezed.remove(u'-').remove(u'_').remove(u' ');
  return squeezed.contains(u"highcontrast");
}

bool IsDarkName(QStringView themeName) {
  return themeName.contains(u"inverse", Qt::CaseInsensitive) ||
         themeName.endsWith(u"-dark", Qt::CaseInsensitive);
}
