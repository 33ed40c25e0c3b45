// Qt's own texts in Russian, the program's own language, for the window in Russian
// (WindowLanguage.h): the file dialogs, the standard buttons, the message boxes.
#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace ui {

class QtRussianTexts {
public:
  // Qt's translations folder, where the Debian package qt6-translations-l10n puts them.
  static QString SystemFolder();

  // Loads qtbase_ru.qm (or, failing it, qt_ru.qm) from `folder` and installs it on the
  // application; without the files Qt's texts stay English and nothing else changes.
  explicit QtRussianTexts(const QString& folder = SystemFolder());
  // Removes the translation from the application.
  ~QtRussianTexts();

  QtRussianTexts(const QtRussianTexts&) = delete;
  QtRussianTexts& operator=(const QtRussianTexts&) = delete;

  bool IsInstalled() const { return translator_ != nullptr; }

private:
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace ui
