#include "chart/ChartNote.h"

#include <qcustomplot.h>

#include "chart/ChartMetrics.h"

namespace chart {
namespace {

// Between the plot's edges and the note's box, and between the box and its text, in pixels.
constexpr int kNoteOffset = 6;
constexpr int kNotePadding = 3;

}  // namespace

QCPItemText* AddChartNote(QCustomPlot& plot) {
  // The plot's corner, an item never drawn, that the note keeps its distance in pixels from.
  auto* corner = new QCPItemText(&plot);
  corner->setVisible(false);
  corner->setSelectable(false);
  corner->position->setType(QCPItemPosition::ptAxisRectRatio);
  corner->position->setCoords(0.0, 0.0);

  auto* note = new QCPItemText(&plot);
  note->setLayer(QStringLiteral("legend"));  // above the series and the readout's line
  note->setClipToAxisRect(true);
  note->setSelectable(false);
  note->position->setType(QCPItemPosition::ptAbsolute);
  note->position->setParentAnchor(corner->position);
  note->position->setCoords(kNoteOffset, kNoteOffset);
  note->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
  note->setTextAlignment(Qt::AlignLeft);
  note->setFont(metrics::LabelFont());
  note->setColor(Qt::black);
  note->setBrush(QBrush(Qt::white));
  note->setPen(QPen(Qt::black, 1));
  note->setPadding(QMargins(kNotePadding, kNotePadding, kNotePadding, kNotePadding));
  note->setVisible(false);
  return note;
}

}  // namespace chart
