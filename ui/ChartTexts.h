// The charts' own texts in the program's language: their menu's entries and the name their
// picture's save dialog offers. Every chart of the program's windows is given these.
#pragma once

#include <QString>

#include "chart/TChart.h"

namespace ui {

inline chart::ChartTexts ProgramChartTexts() {
  chart::ChartTexts texts;
  texts.savePicture = QString::fromUtf8("Сохранить рисунок…");
  texts.copyPicture = QString::fromUtf8("Копировать рисунок");
  texts.restoreScaling = QString::fromUtf8("Исходный масштаб");
  texts.pictureName = QStringLiteral("lagrange.png");
  return texts;
}

}  // namespace ui
