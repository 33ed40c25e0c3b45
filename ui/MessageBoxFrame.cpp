#include "ui/MessageBoxFrame.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace ui {
namespace {

// Window managers draw the caption in a font of their own, which the program cannot ask for. The
// application's font in bold stands in for it; the room besides the text, in line heights, holds
// the window icon, the close button, the frame and the gaps between them, and leaves some for a
// larger title font.
constexpr int kRoomInLines = 5;

}  // namespace

int CaptionedWidth(const QString& caption) {
  QFont font = QApplication::font();
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + kRoomInLines * metrics.height();
}

void FrameMessageBox(QMessageBox& box) {
  box.setWindowFlags(kMessageBoxFlags);
  // A message box fixes its size to its layout's when it is shown, so the width goes into the
  // layout, as an empty row across all of its columns.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const QMargins margins = grid->contentsMargins();
  const int width = CaptionedWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace ui
