// The chart's picture: written to a file as PNG, PNG with twice the pixels, SVG or PDF, or put on
// the clipboard, always at the chart's size on screen.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

class QCustomPlot;

namespace chart {

// A picture that could not be written: "Cannot write <path>: <the system's reason>". The parts
// are kept apart for a window to word the message in its own language.
class PictureWriteError : public std::runtime_error {
public:
  // `error` is the errno of the system call that failed, 0 when the drawing itself failed.
  PictureWriteError(const QString& path, int error, const QString& reason);

  const QString& Path() const { return path_; }
  int Error() const { return error_; }
  const QString& Reason() const { return reason_; }

private:
  QString path_;
  int error_;
  QString reason_;
};

// The names the picture's save dialog gives its file types, without their patterns; English by
// default.
struct PictureTypeNames {
  QString png = QStringLiteral("PNG");
  QString png2x = QStringLiteral("PNG, twice the size");
  QString svg = QStringLiteral("SVG");
  QString pdf = QStringLiteral("PDF");
};

// The file types the picture's save dialog offers, named by `names`, with the patterns WritePicture
// tells them apart by.
QString PictureFileFilters(const PictureTypeNames& names);

// Writes the plot at its size: SVG (titled `title`) or PDF for a name ending in .svg or .pdf, else
// PNG, with twice as many pixels each way for a name ending in @2x.png. The caption's lines, if
// any, stand under the plot (PictureCaption.h), making the picture that much taller. When the
// write fails, a file already under the name keeps its bytes and a new name is left without a
// file; throws PictureWriteError then, with the system's reason.
void WritePicture(QCustomPlot& plot, const QString& path, const QString& title,
                  const QStringList& caption = {});

// Puts the plot at its size, with the caption's lines under it, on the clipboard as an image.
void CopyPictureToClipboard(QCustomPlot& plot, const QStringList& caption = {});

}  // namespace chart
