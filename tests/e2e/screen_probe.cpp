// screen-probe: counts the pixels of one exact colour in a rectangle of the X screen.
//
//   screen-probe X Y W H R G B [--save FILE.png]
//
// Grabs the screen rectangle (X, Y, W, H), prints how many of its pixels have exactly the colour
// (R, G, B) and, with --save, writes the grab to FILE.png. Run it with QT_QPA_PLATFORM=xcb on the
// display to look at. Exit status 0 on success, 2 on a wrong command line, 1 when the grab fails.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

void printUsage() { std::fprintf(stderr, "usage: screen-probe X Y W H R G B [--save FILE.png]\n"); }

bool readInt(const QString& text, int low, int high, int& value) {
  bool ok = false;
  const int parsed = text.toInt(&ok);
  if (!ok || parsed < low || parsed > high) return false;
  value = parsed;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments();
  args.removeFirst();

  QString savePath;
  const qsizetype saveAt = args.indexOf(QStringLiteral("--save"));
  if (saveAt >= 0) {
    if (saveAt + 1 >= args.size()) {
      printUsage();
      return 2;
    }
    savePath = args.at(saveAt + 1);
    args.remove(saveAt, 2);
  }
  if (args.size() != 7) {
    printUsage();
    return 2;
  }

  int x = 0, y = 0, w = 0, h = 0, r = 0, g = 0, b = 0;
  const int big = 1 << 16;
  if (!readInt(args.at(0), 0, big, x) || !readInt(args.at(1), 0, big, y) ||
      !readInt(args.at(2), 1, big, w) || !readInt(args.at(3), 1, big, h) ||
      !readInt(args.at(4), 0, 255, r) || !readInt(args.at(5), 0, 255, g) ||
      !readInt(args.at(6), 0, 255, b)) {
    printUsage();
    return 2;
  }

  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    std::fprintf(stderr, "screen-probe: no screen\n");
    return 1;
  }
  const QImage image =
      screen->grabWindow(0, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
  if (image.isNull() || image.width() != w || image.height() != h) {
    std::fprintf(stderr, "screen-probe: could not grab %dx%d at %d,%d\n", w, h, x, y);
    return 1;
  }
  if (!savePath.isEmpty() && !image.save(savePath, "PNG")) {
    std::fprintf(stderr, "screen-probe: could not write %s\n", qPrintable(savePath));
    return 1;
  }

  const QRgb wanted = qRgb(r, g, b);
  long long count = 0;
  for (int row = 0; row < image.height(); ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(row));
    for (int column = 0; column < image.width(); ++column) {
      if ((line[column] | 0xff000000u) == wanted) ++count;
    }
  }
  std::printf("%lld\n", count);
  return 0;
}
