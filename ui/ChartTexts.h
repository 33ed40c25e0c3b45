// The charts' own texts in the program's language: their menu's entries, the axis limits' dialog,
// the name their picture's save dialog offers and the names of its file types. Every chart of the
// program's windows is given these.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "chart/TChart.h"

namespace ui {

// Builds the whole set anew on each call, looking up every translated text at that moment, so a
// set made before a translator is installed keeps the Russian sources and must be made again after
// a change of language. The sources are the keys of the "Chart" context: rewording one here loses
// its translation until the catalogue follows. The picture's file name and "OK" bypass the lookup
// and are the same in every language. The four limit labels go by position: x from, x to, y from,
// y to. The %1 and %2 markers are left unfilled in the returned texts, so a translation must keep
// them, both of them in the message that compares two limits.
inline chart::ChartTexts ProgramChartTexts() {
  chart::ChartTexts texts;
  texts.savePicture = QCoreApplication::translate("Chart", "Сохранить рисунок…");
  texts.copyPicture = QCoreApplication::translate("Chart", "Копировать рисунок");
  texts.restoreScaling = QCoreApplication::translate("Chart", "Исходный масштаб");
  texts.back = QCoreApplication::translate("Chart", "Назад");
  texts.forward = QCoreApplication::translate("Chart", "Вперёд");
  texts.menuHint =
      QCoreApplication::translate("Chart", "Правая кнопка с перетаскиванием сдвигает график");
  texts.pictureName = QStringLiteral("lagrange.png");
  texts.pictureTypes.png = QCoreApplication::translate("Chart", "Рисунок PNG");
  texts.pictureTypes.png2x = QCoreApplication::translate("Chart", "Рисунок PNG, вдвое крупнее");
  texts.pictureTypes.svg = QCoreApplication::translate("Chart", "Рисунок SVG");
  texts.pictureTypes.pdf = QCoreApplication::translate("Chart", "Рисунок PDF");
  texts.fitLeft = QCoreApplication::translate("Chart", "Масштаб по F");
  texts.axisLimits = QCoreApplication::translate("Chart", "Границы осей…");
  texts.limits.title = QCoreApplication::translate("Chart", "Границы осей");
  texts.limits.labels = {
      QCoreApplication::translate("Chart", "x от"), QCoreApplication::translate("Chart", "x до"),
      QCoreApplication::translate("Chart", "y от"), QCoreApplication::translate("Chart", "y до")};
  texts.limits.ok = QStringLiteral("OK");
  texts.limits.cancel = QCoreApplication::translate("Chart", "Отмена");
  texts.limits.empty = QCoreApplication::translate("Chart", "Введите число в поле «%1».");
  texts.limits.notNumber = QCoreApplication::translate("Chart", "«%1»: это не число.");
  texts.limits.notFinite =
      QCoreApplication::translate("Chart", "«%1»: число должно быть конечным.");
  texts.limits.notPositive = QCoreApplication::translate(
      "Chart", "«%1»: на логарифмической оси нужно положительное число.");
  texts.limits.notIncreasing =
      QCoreApplication::translate("Chart", "«%1» должно быть меньше, чем «%2».");
  return texts;
}

}  // namespace ui
