// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

#include "DisplaySettings.h"

#include "DesktopPreferences.h"
#include "XSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdlib>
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
  decltype(&xcb_change_window_attributes) change_window_attributes = nullptr;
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
      !Resolve(library, "xcb_change_window_attributes", xcb.change_window_attributes) ||
      !Resolve(library, "xcb_get_property", xcb.get_property) ||
      !Resolve(library, "xcb_get_property_reply", xcb.get_property_reply) ||
      !Resolve(library, "xcb_get_property_value", xcb.get_property_value) ||
      !Resolve(library, "xcb_get_property_value_length", xcb.get_property_value_length))
    return std::nullopt;
  return xcb;
}

} // namespace

DisplaySettings DisplaySettingsFromBlock(std::span<const std::uint8_t> block) {
  DisplaySettings settings;
  if (const std::optional<std::string> name = XSettingsString(block, "Net/ThemeName"))
    settings.ThemeName = QString::fromStdString(*name);
  // 1024 × the DPI; -1 (or any value not positive) stands for the default.
  if (const std::optional<std::int32_t> dpi = XSettingsInteger(block, "Xft/DPI"); dpi > 0)
    settings.Dpi = *dpi / 1024.0;
  if (const std::optional<std::int32_t> blink = XSettingsInteger(block, "Net/CursorBlink"))
    settings.CursorBlink = *blink != 0;
  if (const std::optional<std::int32_t> time = XSettingsInteger(block, "Net/CursorBlinkTime");
      time >= kMinCursorBlinkTime && time <= kMaxCursorBlinkTime)
    settings.CursorBlinkTime = *time;
  return settings;
}

struct DisplaySettingsReader::X {
  Xcb Calls;
  xcb_connection_t *Connection = nullptr;
  xcb_atom_t Selection = XCB_ATOM_NONE; // _XSETTINGS_S<screen>, owned by the daemon
  xcb_atom_t Settings = XCB_ATOM_NONE;  // _XSETTINGS_SETTINGS, the block on its window
  xcb_atom_t Manager = XCB_ATOM_NONE;   // MANAGER, a new owner's announcement
  xcb_window_t Owner = XCB_WINDOW_NONE; // the daemon's window, as last read
};

DisplaySettingsReader::DisplaySettingsReader(QObject *parent) : QObject(parent) {
  const auto *x11 =
      qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // Other platforms may offer the interface without a connection.
  xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr)
    return;
  std::optional<Xcb> calls = LoadedXcb();
  if (!calls)
    return;
  auto x = std::make_unique<X>();
  x->Calls = *calls;
  x->Connection = connection;
  const Xcb &xcb = x->Calls;
  // The screen number from DISPLAY, as the connection was opened.
  char *host = nullptr;
  int display = 0;
  int screen = 0;
  if (xcb.parse_display(nullptr, &host, &display, &screen) == 0)
    screen = 0;
  std::free(host);
  // The three names asked for at once: one round trip.
  const QByteArray names[] = {"_XSETTINGS_S" + QByteArray::number(screen), "_XSETTINGS_SETTINGS",
                              "MANAGER"};
  xcb_intern_atom_cookie_t cookies[std::size(names)];
  for (std::size_t i = 0; i < std::size(names); ++i)
    cookies[i] = xcb.intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()),
                                 names[i].constData());
  xcb_atom_t *atoms[] = {&x->Selection, &x->Settings, &x->Manager};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb.intern_atom_reply(connection, cookies[i], nullptr));
    *atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  if (x->Selection == XCB_ATOM_NONE || x->Settings == XCB_ATOM_NONE)
    return;
  x_ = std::move(x);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DisplaySettingsReader::~DisplaySettingsReader() {
  if (x_ && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

DisplaySettings DisplaySettingsReader::Read() {
  if (!x_)
    return {};
  const Xcb &xcb = x_->Calls;
  xcb_connection_t *connection = x_->Connection;
  const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb.get_selection_owner_reply(
      connection, xcb.get_selection_owner(connection, x_->Selection), nullptr));
  const xcb_window_t window = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
  if (window != x_->Owner && window != XCB_WINDOW_NONE) {
    // The daemon's new blocks (and its end) come as events on its window. The
    // toolkit's own settings reader selects the same two on the same
    // connection; the request is sent with the next one, which waits anyway.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb.change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
  }
  x_->Owner = window;
  if (window == XCB_WINDOW_NONE)
    return {};
  const XcbReply<xcb_get_property_reply_t> property(xcb.get_property_reply(
      connection, xcb.get_property(connection, 0, window, x_->Settings, x_->Settings, 0, 1 << 16),
      nullptr));
  if (!property || property->format != 8)
    return {};
  return DisplaySettingsFromBlock(
      std::span(static_cast<const std::uint8_t *>(xcb.get_property_value(property.get())),
                std::size_t(xcb.get_property_value_length(property.get()))));
}

bool DisplaySettingsReader::nativeEventFilter(const QByteArray &eventType, void *message,
                                              qintptr *) {
  if (eventType != "xcb_generic_event_t")
    return false;
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  bool changed = false;
  // The top bit marks an event another client sent.
  switch (event->response_type & 0x7F) {
  case XCB_PROPERTY_NOTIFY: {
    const auto *property = static_cast<const xcb_property_notify_event_t *>(message);
    changed = property->window == x_->Owner && property->atom == x_->Settings;
    break;
  }
  case XCB_DESTROY_NOTIFY:
    changed = static_cast<const xcb_destroy_notify_event_t *>(message)->window == x_->Owner;
    break;
  case XCB_CLIENT_MESSAGE: {
    const auto *announcement = static_cast<const xcb_client_message_event_t *>(message);
    changed = announcement->type == x_->Manager && announcement->format == 32 &&
              announcement->data.data32[1] == x_->Selection;
    break;
  }
  default:
    break;
  }
  if (changed)
    emit MayHaveChanged();
  // The toolkit handles every event as before.
  return false;
}
