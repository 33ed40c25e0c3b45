// The title bar of the program's message boxes: the close button alone, as a dialog has, and
// wide enough that the window manager shows the whole caption.
#pragma once

#include <QString>
#include <Qt>

class QMessageBox;

namespace ui {

// A dialog's title bar with the caption and the close button; CustomizeWindowHint makes these
// hints the whole set, so that the window manager adds no minimise or maximise button.
inline constexpr Qt::WindowFlags kMessageBoxFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The width a box needs so that its title bar shows `caption` whole: the caption in the title
// font, with room for the window icon, the close button and the frame.
int CaptionedWidth(const QString& caption);

// Gives the box that title bar and at least that width. Call it once the box's contents are set.
void FrameMessageBox(QMessageBox& box);

}  // namespace ui
