#include "ui/QtRussianTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

QString QtRussianTexts::SystemFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QtRussianTexts::QtRussianTexts(const QString& folder) {
  auto translator = std::make_unique<QTranslator>();
  // qtbase holds every text of the modules the program uses; qt_ru is the catalogue that names
  // it among the others, as older installations have it.
  for (const char* name : {"qtbase_ru", "qt_ru"}) {
    if (translator->load(QLatin1String(name), folder) &&
        QCoreApplication::installTranslator(translator.get())) {
      translator_ = std::move(translator);
      return;
    }
  }
}

QtRussianTexts::~QtRussianTexts() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

}  // namespace ui
