// The charts' own texts in the program's language: their menu's entries, the name their
// picture's save dialog offers and the names of its file types. Every chart of the program's
// windows is given these.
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
  texts.pictureTypes.png = QString::fromUtf8("Рисунок PNG");
  texts.pictureTypes.png2x = QString::fromUtf8("Рисунок PNG, вдвое крупнее");
  texts.pictureTypes.svg = QString::fromUtf8("Рисунок SVG");
  texts.pictureTypes.pdf = QString::fromUtf8("Рисунок PDF");
  return texts;
}

}  // namespace ui
