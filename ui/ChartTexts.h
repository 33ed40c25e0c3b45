// The charts' own texts in the program's language: their menu's entries, the axis limits' dialog,
// the name their picture's save dialog offers and the names of its file types. Every chart of the
// program's windows is given these.
#pragma once

#include <QString>

#include "chart/TChart.h"

namespace ui {

inline chart::ChartTexts ProgramChartTexts() {
  chart::ChartTexts texts;
  texts.savePicture = QString::fromUtf8("Сохранить рисунок…");
  texts.copyPicture = QString::fromUtf8("Копировать рисунок");
  texts.restoreScaling = QString::fromUtf8("Исходный масштаб");
  texts.back = QString::fromUtf8("Назад");
  texts.forward = QString::fromUtf8("Вперёд");
  texts.menuHint = QString::fromUtf8("Правая кнопка с перетаскиванием сдвигает график");
  texts.pictureName = QStringLiteral("lagrange.png");
  texts.pictureTypes.png = QString::fromUtf8("Рисунок PNG");
  texts.pictureTypes.png2x = QString::fromUtf8("Рисунок PNG, вдвое крупнее");
  texts.pictureTypes.svg = QString::fromUtf8("Рисунок SVG");
  texts.pictureTypes.pdf = QString::fromUtf8("Рисунок PDF");
  texts.fitLeft = QString::fromUtf8("Масштаб по F");
  texts.axisLimits = QString::fromUtf8("Границы осей…");
  texts.limits.title = QString::fromUtf8("Границы осей");
  texts.limits.labels = {QString::fromUtf8("x от"), QString::fromUtf8("x до"),
                         QString::fromUtf8("y от"), QString::fromUtf8("y до")};
  texts.limits.ok = QStringLiteral("OK");
  texts.limits.cancel = QString::fromUtf8("Отмена");
  texts.limits.empty = QString::fromUtf8("Введите число в поле «%1».");
  texts.limits.notNumber = QString::fromUtf8("«%1»: это не число.");
  texts.limits.notFinite = QString::fromUtf8("«%1»: число должно быть конечным.");
  texts.limits.notPositive =
      QString::fromUtf8("«%1»: на логарифмической оси нужно положительное число.");
  texts.limits.notIncreasing = QString::fromUtf8("«%1» должно быть меньше, чем «%2».");
  return texts;
}

}  // namespace ui
