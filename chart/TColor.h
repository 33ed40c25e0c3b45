// Colours as the chart stores them: 0x00BBGGRR, with a special value for "the series' colour".
#pragma once

#include <QColor>
#include <cstdint>

namespace chart {

using TColor = std::uint32_t;

// A point of this colour is drawn in its series' colour.
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clYellow = 0x0000FFFF;
inline constexpr TColor clBlack = 0x00000000;

inline QColor ToQColor(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace chart
