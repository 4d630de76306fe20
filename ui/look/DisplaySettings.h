// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The settings the desktop's settings daemon publishes on the X display
// (XSETTINGS) that the program uses, fetched from the daemon's window, and the
// daemon's changes of them noticed.
//
//   DisplaySettings           the theme's name, the DPI of text, cursor blinking
//   DisplaySettingsFromBlock  them, from the bytes of the daemon's block
//   DisplaySettingsReader     fetches them and says when they may have changed
//
// The block's bytes are read by XSettings.h.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct DisplaySettings {
  QString ThemeName;                  // Net/ThemeName; empty when not published
  std::optional<double> Dpi;          // Xft/DPI in dots per inch, where positive
  std::optional<bool> CursorBlink;    // Net/CursorBlink
  std::optional<int> CursorBlinkTime; // Net/CursorBlinkTime, ms per whole blink, 100 to 2500
  bool operator==(const DisplaySettings &) const = default;
};

// The settings an XSETTINGS block holds; what it lacks, holds with another
// type or out of range is not set (a malformed block sets nothing).
DisplaySettings DisplaySettingsFromBlock(std::span<const std::uint8_t> block);

// Reads the settings through the X connection of the toolkit's X11 platform,
// with the X client library the platform has loaded (the program does not link
// it); on any other platform, or without a settings daemon, it reads nothing.
// The daemon's changes arrive as events on that connection: a new block, the
// daemon gone, a new daemon taking over.
class DisplaySettingsReader : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
public:
  explicit DisplaySettingsReader(QObject *parent = nullptr);
  ~DisplaySettingsReader() override;

  // Fetches the daemon's block now (three round trips to the X server the
  // first time, two after).
  DisplaySettings Read();

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
  // The daemon published a new block, ended, or another one took over: Read again.
  void MayHaveChanged();

private:
  struct X;
  std::unique_ptr<X> x_; // empty without an X connection
};
