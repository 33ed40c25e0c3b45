// The chart's fonts, colours and sizes in pixels.
#pragma once

#include <QColor>
#include <QFont>

namespace chart::metrics {

// Arial 8 pt (11 pixels at 96 dpi): axis labels and legend.
inline QFont LabelFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  return font;
}

// Left labels too long for the room shrink down to this size.
inline constexpr int kSmallestLabelPixels = 7;

// Arial 10 pt bold: the title.
inline QFont TitleFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

inline const QColor kTitleColour{0, 0, 255};
inline const QColor kTickColour{128, 128, 128};
inline const QColor kGridColour{128, 128, 128};
inline const QColor kBevelLight{255, 255, 255};
inline const QColor kBevelShadow{128, 128, 128};

inline constexpr int kSeriesPenWidth = 3;
inline constexpr int kAxisPenWidth = 2;
inline constexpr int kMajorTickLength = 4;
inline constexpr int kLeftMinorTickLength = 3;
inline constexpr int kLeftMinorTicks = 4;
inline constexpr int kBottomMinorTicks = 3;
inline constexpr int kBottomMinorTickLength = 2;
// Left-axis labels stand about this far apart (five intervals on the window's chart).
inline constexpr double kLeftLabelSpacing = 90.0;
// The left axis ends at this share of the plot height.
inline constexpr double kLeftAxisEnd = 0.99;

// Legend: shadow offset, inner padding, length of the line sample and its gap to the text.
inline constexpr int kLegendShadow = 3;
inline constexpr int kLegendPadding = 4;
inline constexpr int kLegendTextPadding = 6;  // right of the longest title
inline constexpr int kLegendSample = 20;
inline constexpr int kLegendSampleGap = 4;
inline constexpr int kLegendRowSpacing = 2;
// Space between the legend and the chart's right edge, and between the plot area and the legend.
inline constexpr int kLegendMargin = 8;

// Space between the bevel and what the chart draws inside it.
inline constexpr int kInnerMargin = 6;

// A left-button drag must cover more than this many pixels both ways to zoom or restore.
inline constexpr int kZoomThreshold = 16;

}  // namespace chart::metrics
