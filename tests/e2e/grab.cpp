// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// Pictures of the X session for end-to-end tests. How it is called, and
// what each call prints, is kUsage below (printed on a call it does not take).
#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include "PixelContrast.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Measures screenshots and colours from the command line, or grabs the live X screen. The first
// argument picks the mode; the modes that only read picture files or colours run before any
// connection to the display is made, so they need no X session. Answers go to stdout, complaints
// to stderr. The exit status is part of the answer: 0 for a result, 1 when the grab, the wait or
// the search for bounds came to nothing, 2 for unusable arguments or an unreadable picture.
constexpr const char *kUsage =
    "usage: e2e_grab <window id|root> <file.png>\n"
    "         saves what the window (or the whole screen) shows\n"
    "       e2e_grab --differing <a.png> <b.png>\n"
    "         prints how many pixels differ, or \"size\" when the sizes differ\n"
    "       e2e_grab --count <file.png> <#rrggbb> <x> <y> <w> <h>\n"
    "         prints how many pixels of the rectangle have that colour\n"
    "       e2e_grab --ink <file.png> <x> <y> <w> <h>\n"
    "         prints the rectangle's background (the colour of most pixels) and ink\n"
    "         (the pixel of most contrast to it), each with its relative luminance,\n"
    "         and their contrast ratio: \"#242424 0.0262 #f0f0f0 0.8714 13.90\"\n"
    "       e2e_grab --wait <window id> <x> <y> <#rrggbb[,#rrggbb...]> <ms> <ready file>\n"
    "         creates the ready file, then watches the window's pixel until it has one\n"
    "         of the colours (with \"!\" before them: none of them); prints the\n"
    "         milliseconds from the ready file on, or fails after <ms>\n"
    "       e2e_grab --contrast <#rrggbb> <#rrggbb>\n"
    "         prints the contrast ratio of two colours\n"
    "       e2e_grab --bounds <file.png> <#rrggbb>\n"
    "         prints \"x y w h\", the smallest rectangle holding every pixel of another\n"
    "         colour (a window on a plain desktop), or fails\n";

// A whole number of the command line. One that is missing its digits or has
// more after them ends the program with the usage error: a measurement of an
// empty rectangle would measure nothing and could pass.
int Whole(const char *text) {
  int value = 0;
  const char *end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  // from_chars takes a minus sign but no leading blank or plus, and reports a number beyond int as
  // an error; "12px" parses as 12 but stops before the end, so the second test refuses it.
  if (error != std::errc() || at != end) {
    std::fprintf(stderr, "e2e_grab: \"%s\" is no whole number\n", text);
    std::exit(2);
  }
  return value;
}

// A window id as xdotool prints it (decimal) or xwininfo (0x hexadecimal).
WId WindowId(const char *text) {
  char *end = nullptr;
  // strtoull sets errno on overflow but never clears it, so a stale value would make a good id
  // look bad.
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0') {
    std::fprintf(stderr, "e2e_grab: \"%s\" is no window id\n", text);
    std::exit(2);
  }
  return static_cast<WId>(value);
}

// RGB32 gives pixels a full alpha byte, so they compare directly with QColor::rgb() and the file's
// own pixel format plays no part. An unreadable file stays a null image, which the callers test
// for.
QImage Load(const char *file) {
  return QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_RGB32);
}

int Differing(const char *first, const char *second) {
  const QImage a = Load(first);
  const QImage b = Load(second);
  if (a.isNull() || b.isNull())
    return 2;
  // Different sizes are an answer, not a failure, hence status 0.
  if (a.size() != b.size()) {
    std::puts("size");
    return 0;
  }
  long count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x)
      count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  std::printf("%ld\n", count);
  return 0;
}

int Count(char **argv) {
  const QImage image = Load(argv[2]);
  const QColor colour(QString::fromLatin1(argv[3]));
  if (image.isNull() || !colour.isValid())
    return 2;
  // Clipping keeps pixel() within the image. QRect's right() and bottom() are inclusive: x = 10
  // with w = 5 runs from 10 to 14. With nothing left after clipping, the loops do not run and the
  // count is 0.
  const QRect rect = QRect(Whole(argv[4]), Whole(argv[5]), Whole(argv[6]), Whole(argv[7]))
                         .intersected(image.rect());
  long count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x)
      count += image.pixel(x, y) == colour.rgb() ? 1 : 0;
  }
  std::printf("%ld\n", count);
  return 0;
}

int Ink(char **argv) {
  const QImage image = Load(argv[2]);
  if (image.isNull())
    return 2;
  const QRect rect(Whole(argv[3]), Whole(argv[4]), Whole(argv[5]), Whole(argv[6]));
  const pixels::Ink ink = pixels::Measure(image, rect);
  std::printf("%s %.4f %s %.4f %.2f\n", qPrintable(QColor(ink.background).name()),
              pixels::Luminance(ink.background), qPrintable(QColor(ink.ink).name()),
              pixels::Luminance(ink.ink), ink.contrast);
  return 0;
}

int ContrastOf(char **argv) {
  const QColor first(QString::fromLatin1(argv[2]));
  const QColor second(QString::fromLatin1(argv[3]));
  if (!first.isValid() || !second.isValid())
    return 2;
  std::printf("%.2f\n", pixels::Contrast(first.rgb(), second.rgb()));
  return 0;
}

// The smallest rectangle holding every pixel that is not `colour`.
int Bounds(char **argv) {
  const QImage image = Load(argv[2]);
  const QColor colour(QString::fromLatin1(argv[3]));
  if (image.isNull() || !colour.isValid())
    return 2;
  // A null QRect united with another gives the other, so the first differing pixel starts the
  // bounds. Pixels at (3,2) and (7,5) alone give "3 2 5 4".
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) | 0xFF000000u) != (colour.rgb() | 0xFF000000u))
        bounds |= QRect(x, y, 1, 1);
    }
  }
  if (bounds.isEmpty())
    return 1;
  std::printf("%d %d %d %d\n", bounds.x(), bounds.y(), bounds.width(), bounds.height());
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  if (argc == 4 && std::strcmp(argv[1], "--differing") == 0)
    return Differing(argv[2], argv[3]);
  if (argc == 8 && std::strcmp(argv[1], "--count") == 0)
    return Count(argv);
  if (argc == 7 && std::strcmp(argv[1], "--ink") == 0)
    return Ink(argv);
  if (argc == 4 && std::strcmp(argv[1], "--contrast") == 0)
    return ContrastOf(argv);
  if (argc == 4 && std::strcmp(argv[1], "--bounds") == 0)
    return Bounds(argv);
  const bool waiting = argc == 8 && std::strcmp(argv[1], "--wait") == 0;
  if (argc != 3 && !waiting) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // QGuiApplication removes the options it knows from argv. Told of the program name alone, it
  // leaves the arguments read below untouched. It keeps a reference to the count, which must
  // therefore outlive it.
  int toolkitArgc = 1;
  QGuiApplication app(toolkitArgc, argv);
  QScreen *screen = QGuiApplication::primaryScreen();
  if (waiting) {
    const WId window = WindowId(argv[2]);
    const int x = Whole(argv[3]);
    const int y = Whole(argv[4]);
    // "!#rrggbb[,...]": waits until the pixel has none of the colours.
    QString names = QString::fromLatin1(argv[5]);
    const bool unlike = names.startsWith(u'!');
    if (unlike)
      names.remove(0, 1);
    QList<QRgb> colours;
    for (const QString &name : names.split(u',')) {
      const QColor colour(name);
      if (!colour.isValid())
        return 2;
      colours.append(colour.rgb());
    }
    const int limit = Whole(argv[6]);
    // Created only after the arguments are checked and the toolkit is up: a caller that waits for
    // this file before causing the change does not have start-up time counted.
    QFile ready(QString::fromLocal8Bit(argv[7]));
    if (!ready.open(QIODevice::WriteOnly))
      return 2;
    ready.close();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= limit) {
      const QImage pixel =
          screen->grabWindow(window, x, y, 1, 1).toImage().convertToFormat(QImage::Format_RGB32);
      // Without "!" a listed colour ends the wait, with it an unlisted one does. The null test
      // comes first because a failed grab has no pixel to read and must not pass as "none of
      // them".
      if (!pixel.isNull() && colours.contains(pixel.pixel(0, 0)) != unlike) {
        std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        return 0;
      }
      // The pause limits the resolution: the printed time can lag the change by about 10 ms plus
      // the time of a grab.
      QThread::msleep(10);
    }
    return 1;
  }
  const bool root = std::strcmp(argv[1], "root") == 0;
  // Window 0 makes grabWindow take the whole screen.
  const WId window = root ? 0 : WindowId(argv[1]);
  const QPixmap picture = screen->grabWindow(window);
  return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
