// Paints the program icon (a parabola crossing the x axis at its two roots)
// and writes it as PNG files in the sizes desktops ask for. The drawing is
// the same as gleichung.svg, on a 32 x 32 grid scaled to each size.
//
//   gleichung_render_icon <directory>   writes <directory>/<size>.png

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>

namespace {

QImage PaintIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);

  QPainterPath tile;
  tile.addRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  painter.fillPath(tile, QColor(0x1f, 0x5f, 0xa8));
  painter.setClipPath(tile);

  painter.setPen(QPen(QColor(0xe8, 0xee, 0xf6), 1.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(3, 20), QPointF(29, 20));
  painter.drawLine(QPointF(16, 3), QPointF(16, 29));

  // y = 26 - (x - 16)^2 / 6 from x = 4 to 28: a quadratic Bezier whose
  // control point is where the end tangents meet. Roots at x = 10 and 22.
  QPainterPath parabola(QPointF(4, 2));
  parabola.quadTo(QPointF(16, 50), QPointF(28, 2));
  painter.setPen(QPen(QColor(0xff, 0xb0, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawPath(parabola);

  painter.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(10, 20), 2.4, 2.4);
  painter.drawEllipse(QPointF(22, 20), 2.4, 2.4);
  return image;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fputs("usage: gleichung_render_icon <directory>\n", stderr);
    return 2;
  }
  for (const int size : {32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    if (!PaintIcon(size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
