/*
 * Composes a suggested file name: stem "points", degree 10, 5 points per interval and suffix "csv"
 * give "points-10-5.csv".
 */
#include "ui/BuildFileName.h"

namespace ui {

QString BuildFileName(const QString& stem, const std::optional<core::Build>& build,
                      const QString& suffix) {
  const QString ending = QLatin1Char('.') + suffix;
  if (!build) return stem + ending;
  return QStringLiteral("%1-%2-%3").arg(stem).arg(build->degree).arg(build->pointsPerInterval) +
         ending;
}

}  // namespace ui
