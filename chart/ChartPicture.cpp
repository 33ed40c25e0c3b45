#include "chart/ChartPicture.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/SafeFile.h"

namespace chart {

PictureWriteError::PictureWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString()) {}

QString PictureFileFilters(const PictureTypeNames& names) {
  return QStringLiteral("%1 (*.png);;%2 (*@2x.png);;%3 (*.svg);;%4 (*.pdf)")
      .arg(names.png, names.png2x, names.svg, names.pdf);
}

namespace {

// The picture's bytes in the file's format, drawn in memory: a painter reports no write error of
// its device, so nothing goes to the disk before the drawing is complete.
QByteArray PictureBytes(QCustomPlot& plot, const QString& path, const QString& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int w = plot.width();
  const int h = plot.height();
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(w, h));
    generator.setViewBox(QRect(0, 0, w, h));
    generator.setTitle(title);
    QCPPainter painter;
    if (!painter.begin(&generator)) {
      throw PictureWriteError(path, QStringLiteral("Cannot draw the SVG"));
    }
    plot.toPainter(&painter, w, h);
    painter.end();
  } else if (suffix == QLatin1String("pdf")) {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // a pixel to a point
    writer.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    QCPPainter painter;
    if (!painter.begin(&writer)) {
      throw PictureWriteError(path, QStringLiteral("Cannot draw the PDF"));
    }
    plot.toPainter(&painter, w, h);
    painter.end();
  } else if (const double scale =
                 path.endsWith(QStringLiteral("@2x.png"), Qt::CaseInsensitive) ? 2.0 : 1.0;
             !plot.toPixmap(w, h, scale).toImage().save(&buffer, "PNG")) {
    throw PictureWriteError(path, QStringLiteral("Cannot draw the PNG"));
  }
  return bytes;
}

}  // namespace

void WritePicture(QCustomPlot& plot, const QString& path, const QString& title) {
  const QByteArray bytes = PictureBytes(plot, path, title);
  SafeFile file(path);
  if (!file.Open() || !file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
      !file.Commit()) {
    throw PictureWriteError(path, file.Reason());
  }
}

void CopyPictureToClipboard(QCustomPlot& plot) {
  QGuiApplication::clipboard()->setImage(plot.toPixmap(plot.width(), plot.height(), 1.0).toImage());
}

}  // namespace chart
