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
#include <QStringList>
#include <QThread>

#include "ContrastThresholds.h"
#include "PixelContrast.h"
#include "Unit1Layout.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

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
    "         colour (a window on a plain desktop), or fails\n"
    "       e2e_grab judge <file.png> <look> [--at <x> <y>] [--ring <rows>] [--background-only]\n"
    "         judges a picture of the main window (its client area at x, y; 0 0 unless\n"
    "         given) against a look; prints what it measured, a line \"background #rrggbb\"\n"
    "         first, and \"FAIL: <reason>\" for each check that fails, then exits 1.\n"
    "         Looks: light (the light tint), dark-tint (dark, in the dark tint), bright (a\n"
    "         light background of any tint), dark (every part dark), hc-light (black on\n"
    "         white), hc-dark (white on black), accent-r|g|b (the tint and the focus ring\n"
    "         lean to that channel). Text must reach 7 : 1 in hc-*, 4.5 : 1 elsewhere.\n"
    "         --ring: the focus ring around Edit_a (focused) against the same band above\n"
    "         Edit_b (unfocused), 3 : 1, in a band of that many rows from its outer row\n"
    "         --background-only: the background alone\n"
    "       e2e_grab backgrounds <look>\n"
    "         prints the backgrounds the look allows, \"#rrggbb[,#rrggbb...]\", for --wait;\n"
    "         fails for a look that allows no one colour\n";

// A whole number of the command line. One that is missing its digits or has
// more after them ends the program with the usage error: a measurement of an
// empty rectangle would measure nothing and could pass.
int Whole(const char *text) {
  int value = 0;
  const char *end = text + std::strlen(text);
  const auto [at, error] = std::from_chars(text, end, value);
  if (error != std::errc() || at != end) {
    std::fprintf(stderr, "e2e_grab: \"%s\" is no whole number\n", text);
    std::exit(2);
  }
  return value;
}

// A window id as xdotool prints it (decimal) or xwininfo (0x hexadecimal).
WId WindowId(const char *text) {
  char *end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0') {
    std::fprintf(stderr, "e2e_grab: \"%s\" is no window id\n", text);
    std::exit(2);
  }
  return static_cast<WId>(value);
}

QImage Load(const char *file) {
  return QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_RGB32);
}

int Differing(const char *first, const char *second) {
  const QImage a = Load(first);
  const QImage b = Load(second);
  if (a.isNull() || b.isNull())
    return 2;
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

// ---- Judging a picture of the main window against a look ----

struct Look {
  std::string_view name;
  std::vector<QRgb> backgrounds; // the window background must be one of them (none: any)
  bool dark = false;             // every part below contrast::kDarkBelow
  bool bright = false;           // the window background from contrast::kBrightFrom on
  bool highContrast = false;     // text at contrast::kHighContrastText
  int nearBlackOrWhite = 0;      // -1: every part near black, 1: near white
  char accent = 0;               // 'r', 'g' or 'b': the tint and the ring lean to it
};

bool FindLook(std::string_view name, Look &look) {
  look = Look{};
  look.name = name;
  if (name == "light")
    look.backgrounds = {tint::kLightToolkit, tint::kLightGtk};
  else if (name == "dark-tint")
    look.backgrounds = {tint::kDarkToolkit, tint::kDarkGtk}, look.dark = true;
  else if (name == "dark")
    look.dark = true;
  else if (name == "bright")
    look.bright = true;
  else if (name == "hc-light")
    look.backgrounds = {0xFFFFFFFFu}, look.highContrast = true, look.nearBlackOrWhite = 1;
  else if (name == "hc-dark")
    look.backgrounds = {0xFF000000u}, look.highContrast = true, look.nearBlackOrWhite = -1;
  else if (name == "accent-r" || name == "accent-g" || name == "accent-b")
    look.accent = name.back();
  else
    return false;
  return true;
}

QString Name(QRgb colour) {
  return QColor(colour).name();
}

// The channel in which a colour is strongest, 0 when two tie for it.
char StrongestChannel(QRgb colour) {
  const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
  if (r > g && r > b)
    return 'r';
  if (g > r && g > b)
    return 'g';
  if (b > r && b > g)
    return 'b';
  return 0;
}

const TControlRow *Control(std::string_view name) {
  for (const TControlRow &row : kForm1Controls)
    if (name == row.Name)
      return &row;
  std::fprintf(stderr, "e2e_grab: the layout has no control %.*s\n", static_cast<int>(name.size()),
               name.data());
  std::exit(2);
}

// The control's rectangle in the client area, inside its frame: where its text
// stands on its background (a label has none; the frame of an edit box is 3
// pixels wide, that of a button 4, in the styles of the tests).
QRect InnerArea(const TControlRow &row) {
  const int inset = row.Class == TControlClass::Edit     ? 3
                    : row.Class == TControlClass::Button ? 4
                                                         : 0;
  return QRect(row.Left, row.Top, row.Width, row.Height).adjusted(inset, inset, -inset, -inset);
}

class Judgement {
public:
  void Fail(const QString &reason) {
    std::printf("FAIL: %s\n", qPrintable(reason));
    failed_ = true;
  }
  void Check(bool good, const QString &reason) {
    if (!good)
      Fail(reason);
  }
  int Status() const { return failed_ ? 1 : 0; }

private:
  bool failed_ = false;
};

// A stretch of the client area that no control covers (they start 40 pixels
// down), where the window's background shows.
const QRect kBackgroundArea(8, 8, 140, 24);

int Judge(int argc, char **argv) {
  const QImage picture = Load(argv[2]);
  Look look;
  if (picture.isNull() || !FindLook(argv[3], look)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  QPoint at(0, 0);
  int ringRows = 0;
  bool backgroundOnly = false;
  for (int i = 4; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--at" && i + 2 < argc) {
      at = QPoint(Whole(argv[i + 1]), Whole(argv[i + 2]));
      i += 2;
    } else if (option == "--ring" && i + 1 < argc && Whole(argv[i + 1]) > 0) {
      ringRows = Whole(argv[++i]);
    } else if (option == "--background-only") {
      backgroundOnly = true;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  Judgement judgement;
  // An area that is not wholly on the picture would measure fewer pixels, or
  // none, and could pass: the window is not where it was said to be.
  const auto measure = [&](const QRect &area) {
    const QRect placed = area.translated(at);
    if (!picture.rect().contains(placed)) {
      std::printf("FAIL: %d %d %d %d lies outside the picture of %d x %d\n", placed.x(), placed.y(),
                  placed.width(), placed.height(), picture.width(), picture.height());
      std::exit(1);
    }
    return pixels::Measure(picture, placed);
  };
  const pixels::Ink window = measure(kBackgroundArea);
  const QRgb background = window.background;
  const double luminance = pixels::Luminance(background);
  std::printf("background %s\n", qPrintable(Name(background)));
  if (!look.backgrounds.empty()) {
    QStringList allowed;
    for (const QRgb colour : look.backgrounds)
      allowed << Name(colour);
    judgement.Check(look.backgrounds.end() !=
                        std::find(look.backgrounds.begin(), look.backgrounds.end(), background),
                    QStringLiteral("background %1, expected %2")
                        .arg(Name(background), allowed.join(QStringLiteral(" or "))));
  }
  if (look.dark)
    judgement.Check(luminance < contrast::kDarkBelow,
                    QStringLiteral("background %1 is not dark (luminance %2)")
                        .arg(Name(background))
                        .arg(luminance, 0, 'f', 4));
  if (look.bright)
    judgement.Check(luminance >= contrast::kBrightFrom,
                    QStringLiteral("background %1 is not light (luminance %2)")
                        .arg(Name(background))
                        .arg(luminance, 0, 'f', 4));
  if (look.accent != 0)
    judgement.Check(StrongestChannel(background) == look.accent,
                    QStringLiteral("background %1 does not lean to the accent's channel %2")
                        .arg(Name(background))
                        .arg(QLatin1Char(look.accent)));
  if (backgroundOnly)
    return judgement.Status();

  const double readable = look.highContrast ? contrast::kHighContrastText : contrast::kText;
  for (const char *name : {"Titel1", "Label_a", "Edit_b", "Edit_c", "Rechnen", "Ende"}) {
    const pixels::Ink ink = measure(InnerArea(*Control(name)));
    const QString where =
        QStringLiteral("%1 %2 on %3").arg(QLatin1String(name), Name(ink.ink), Name(ink.background));
    std::printf("%s, %.2f : 1\n", qPrintable(where), ink.contrast);
    judgement.Check(ink.contrast >= readable,
                    QStringLiteral("%1 has only %2 : 1").arg(where).arg(ink.contrast, 0, 'f', 2));
    const double under = pixels::Luminance(ink.background);
    if (look.dark)
      judgement.Check(under < contrast::kDarkBelow,
                      QStringLiteral("%1's background %2 is not dark")
                          .arg(QLatin1String(name), Name(ink.background)));
    // The buttons of a high-contrast scheme may be a shade off black or white.
    if (look.nearBlackOrWhite < 0)
      judgement.Check(
          under < contrast::kNearBlackBelow,
          QStringLiteral("%1 on %2, not on black").arg(QLatin1String(name), Name(ink.background)));
    if (look.nearBlackOrWhite > 0)
      judgement.Check(
          under >= contrast::kNearWhiteFrom,
          QStringLiteral("%1 on %2, not on white").arg(QLatin1String(name), Name(ink.background)));
  }

  if (ringRows > 0) {
    // A band 30 pixels wide, clear of the rounded corners, from the ring's
    // outer row inwards: the outer row lies on the window's background
    // whatever the widget style draws at the box's edge (Plasma's Breeze style
    // blends the box's own frame into the inner row). In high contrast the
    // boxes are framed, and the ring lies a row further out.
    const int above = look.highContrast ? 3 : 2;
    const TControlRow &focused = *Control("Edit_a");
    const TControlRow &unfocused = *Control("Edit_b");
    const auto band = [&](const TControlRow &box) {
      return measure(QRect(box.Left + 12, focused.Top - above, 30, ringRows)).background;
    };
    const QRgb ring = band(focused);
    const QRgb without = band(unfocused);
    const double contrast = pixels::Contrast(ring, without);
    std::printf("focus ring %s on %s, %.2f : 1\n", qPrintable(Name(ring)),
                qPrintable(Name(without)), contrast);
    judgement.Check(contrast >= contrast::kNonText,
                    QStringLiteral("the focus ring %1 has only %2 : 1 against %3")
                        .arg(Name(ring))
                        .arg(contrast, 0, 'f', 2)
                        .arg(Name(without)));
    if (look.accent != 0)
      judgement.Check(StrongestChannel(ring) == look.accent,
                      QStringLiteral("the focus ring %1 does not lean to the accent's channel %2")
                          .arg(Name(ring))
                          .arg(QLatin1Char(look.accent)));
  }
  return judgement.Status();
}

int Backgrounds(const char *name) {
  Look look;
  if (!FindLook(name, look) || look.backgrounds.empty()) {
    std::fprintf(stderr, "e2e_grab: the look \"%s\" allows no one background\n", name);
    return 2;
  }
  QStringList names;
  for (const QRgb colour : look.backgrounds)
    names << Name(colour);
  std::printf("%s\n", qPrintable(names.join(u',')));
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
  if (argc >= 4 && std::strcmp(argv[1], "judge") == 0)
    return Judge(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "backgrounds") == 0)
    return Backgrounds(argv[2]);
  const bool waiting = argc == 8 && std::strcmp(argv[1], "--wait") == 0;
  if (argc != 3 && !waiting) {
    std::fputs(kUsage, stderr);
    return 2;
  }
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
    QFile ready(QString::fromLocal8Bit(argv[7]));
    if (!ready.open(QIODevice::WriteOnly))
      return 2;
    ready.close();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() <= limit) {
      const QImage pixel =
          screen->grabWindow(window, x, y, 1, 1).toImage().convertToFormat(QImage::Format_RGB32);
      if (!pixel.isNull() && colours.contains(pixel.pixel(0, 0)) != unlike) {
        std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
        return 0;
      }
      QThread::msleep(10);
    }
    return 1;
  }
  const bool root = std::strcmp(argv[1], "root") == 0;
  const WId window = root ? 0 : WindowId(argv[1]);
  const QPixmap picture = screen->grabWindow(window);
  return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
