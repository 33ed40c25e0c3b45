/*
 * Renders the plot with its caption into a picture and delivers it to a file or the clipboard. For
 * a file, PictureBytes picks the format from the name and draws everything into memory, and only
 * then does WritePicture pass the finished bytes to SafeFile. PNG and clipboard share
 * PictureImage, while SVG and PDF are painted directly as vector drawings. Failures in drawing or
 * writing a file surface as PictureWriteError.
 */
#include "chart/ChartPicture.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "chart/PictureCaption.h"
#include "chart/SafeFile.h"

namespace chart {

PictureWriteError::PictureWriteError(const QString& path, int error, const QString& reason)
    : std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, reason).toStdString()),
      path_(path),
      error_(error),
      reason_(reason) {}

QString PictureFileFilters(const PictureTypeNames& names) {
  return QStringLiteral("%1 (*.png);;%2 (*@2x.png);;%3 (*.svg);;%4 (*.pdf)")
      .arg(names.png, names.png2x, names.svg, names.pdf);
}

namespace {

// The plot as pixels, `scale` of them to each of its own, with the caption under it.
QImage PictureImage(QCustomPlot& plot, double scale, const QStringList& caption) {
  const int w = plot.width();
  const int h = plot.height();
  QImage image = plot.toPixmap(w, h, scale).toImage();
  if (caption.isEmpty()) return image;
  const int captionHeight = CaptionHeight(caption);
  // A plot of 600 by 400 with a caption of 30 becomes 1200 by 860 pixels at scale 2.
  QImage framed(image.width(), image.height() + qRound(scale * captionHeight), image.format());
  QPainter painter(&framed);
  painter.drawImage(0, 0, image);
  // The scaling is set only after the image is drawn, since its pixels are already scaled; the
  // caption is laid out in the plot's own units.
  painter.scale(scale, scale);
  DrawCaption(painter, h, w, caption);
  painter.end();
  return framed;
}

// The picture's bytes in the file's format, drawn in memory: a painter reports no write error of
// its device, so nothing goes to the disk before the drawing is complete.
QByteArray PictureBytes(QCustomPlot& plot, const QString& path, const QString& title,
                        const QStringList& caption) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const int w = plot.width();
  const int h = plot.height();
  const int fullHeight = h + CaptionHeight(caption);
  // Lower-casing lets "A.SVG" count as SVG. Only the part after the last dot matters.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(w, fullHeight));
    generator.setViewBox(QRect(0, 0, w, fullHeight));
    generator.setTitle(title);
    QCPPainter painter;
    if (!painter.begin(&generator)) {
      throw PictureWriteError(path, 0, QStringLiteral("Cannot draw the SVG"));
    }
    plot.toPainter(&painter, w, h);
    DrawCaption(painter, h, w, caption);
    // The generator writes its document when the painter ends, so this must come before the bytes
    // are returned.
    painter.end();
  } else if (suffix == QLatin1String("pdf")) {
    QPdfWriter writer(&buffer);
    writer.setResolution(72);  // a pixel to a point
    // The exact match keeps Qt from swapping in a standard paper size of nearly the same
    // dimensions.
    writer.setPageSize(
        QPageSize(QSizeF(w, fullHeight), QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF());
    QCPPainter painter;
    if (!painter.begin(&writer)) {
      throw PictureWriteError(path, 0, QStringLiteral("Cannot draw the PDF"));
    }
    plot.toPainter(&painter, w, h);
    DrawCaption(painter, h, w, caption);
    painter.end();
  } else if (const double scale =
                 path.endsWith(QStringLiteral("@2x.png"), Qt::CaseInsensitive) ? 2.0 : 1.0;
             !PictureImage(plot, scale, caption).save(&buffer, "PNG")) {
    // The condition above has already encoded the PNG into the buffer; only a failed save gets
    // here. Any suffix other than svg or pdf, or none at all, takes that branch.
    throw PictureWriteError(path, 0, QStringLiteral("Cannot draw the PNG"));
  }
  return bytes;
}

}  // namespace

void WritePicture(QCustomPlot& plot, const QString& path, const QString& title,
                  const QStringList& caption) {
  // Drawing comes before the file is opened, so an error in it is thrown with the disk untouched.
  const QByteArray bytes = PictureBytes(plot, path, title, caption);
  SafeFile file(path);
  // The chain stops at the first step that fails, so Commit is reached only once all the bytes
  // have been written.
  if (!file.Open() || !file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) ||
      !file.Commit()) {
    throw PictureWriteError(path, file.Error(), file.Reason());
  }
}

void CopyPictureToClipboard(QCustomPlot& plot, const QStringList& caption) {
  QGuiApplication::clipboard()->setImage(PictureImage(plot, 1.0, caption));
}

}  // namespace chart
