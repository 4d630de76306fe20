// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The icon the program carries: the sizes the window hands to the desktop,
// the same pixels as the icon files installed for the desktop's theme, and
// no image file decoded nor image plugin loaded to get them.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Application.h"

namespace {

// The shared objects mapped into this process whose path contains `part`.
std::string MappedLibraries(const char *part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly))
    return "cannot read /proc/self/maps";
  std::string found;
  for (const QByteArray &line : maps.readAll().split('\n'))
    if (line.contains(part)) {
      const std::string path = line.mid(line.indexOf('/')).toStdString() + "\n";
      if (found.find(path) == std::string::npos)
        found += path;
    }
  return found;
}

TEST(MainIcon, ComesFromCompiledPixelsWithoutAnyImagePlugin) {
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{32, 32}, {48, 48}, {64, 64}}));
  // What a window system does with the window icon: take each size's pixels.
  for (const QSize &size : icon.availableSizes()) {
    const QImage image = icon.pixmap(size).toImage();
    EXPECT_EQ(image.size(), size);
  }
  EXPECT_EQ(MappedLibraries("/imageformats/"), "") << "an image plugin was loaded";
}

TEST(MainIcon, SamePixelsAsTheThemeIcons) {
  // Checked after the test above: reading the PNGs may load image plugins.
  for (const int size : {32, 48, 64}) {
    SCOPED_TRACE(size);
    const QString file = QStringLiteral(GLEICHUNG_ICON_DIR "/%1.png").arg(size);
    const QImage theme = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(theme.isNull()) << file.toStdString();
    const QImage carried = QApplication::windowIcon()
                               .pixmap(QSize(size, size))
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(carried.size(), theme.size());
    // The PNG stores unpremultiplied colour: a channel may differ by one
    // where the edge of the drawing is partly transparent.
    int worst = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const QRgb a = carried.pixel(x, y);
        const QRgb b = theme.pixel(x, y);
        worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)),
                          std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
      }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(qAlpha(carried.pixel(0, 0)), 0) << "the corner outside the rounded tile";
    EXPECT_EQ(qAlpha(carried.pixel(size / 2, size / 4)), 255) << "inside the tile";
  }
}

} // namespace

int main(int argc, char **argv) {
  // The application object as the program makes it: it sets the window icon.
  TApplication app(argc, argv, QStringLiteral("Gleichung"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
