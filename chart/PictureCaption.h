// Lines of text under a chart's picture, saying what it shows: drawn only into saved and copied
// pictures, never on screen. A line may hold cells separated by tabs; the cells of all such
// lines stand in aligned columns.
#pragma once

#include <QStringList>

class QPainter;

namespace chart {

// The height in pixels the lines take under the picture; 0 for none.
int CaptionHeight(const QStringList& lines);

// Fills `width` × CaptionHeight(lines) pixels from `top` on with white and draws the lines in
// black into it.
void DrawCaption(QPainter& painter, int top, int width, const QStringList& lines);

}  // namespace chart
