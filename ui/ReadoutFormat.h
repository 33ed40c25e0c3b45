// The numbers of the charts' readouts: 17 significant digits, as core/PointCsv writes them.
#pragma once

#include <QString>

#include "core/NumberText.h"
#include "core/UnboundedDouble.h"

namespace ui {

inline QString Digits17(double value) {
  char text[core::kLongestNumberText];
  char* const end = core::WriteNumberText(text, value);
  return QString::fromLatin1(text, static_cast<int>(end - text));
}

// Likewise with the exponent the value has, as lagrange-sample writes the errors.
inline QString Digits17(const core::UnboundedDouble& value) {
  char text[core::kLongestUnboundedText];
  char* const end = core::WriteNumberText(text, value);
  return QString::fromLatin1(text, static_cast<int>(end - text));
}

}  // namespace ui
