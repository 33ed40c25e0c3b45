// The numbers of the charts' readouts: 17 significant digits, as core/PointCsv writes them.
#pragma once

#include <QString>
#include <charconv>

namespace ui {

inline QString Digits17(double value) {
  char text[32];
  char* const end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
  return QString::fromLatin1(text, static_cast<int>(end - text));
}

}  // namespace ui
