// The window's language: Russian, the program's own, unless the user's locale asks for English.
#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace ui {

class QtRussianTexts;

enum class Language { Russian, English };

// The language the C library's settings ask for: the first entry of LANGUAGE's list that names
// Russian or English, else the first of LC_ALL, LC_MESSAGES and LANG that is set. English only
// when that names it ("en", "en_US.UTF-8"); Russian for "C", "C.UTF-8" and any other language.
Language LanguageFor(const QString& languageList, const QString& lcAll, const QString& lcMessages,
                     const QString& lang);
// As this process's environment asks.
Language UsersLanguage();

// The window's texts in its language on the application, for this object's lifetime. Russian:
// the sources' own texts, and Qt's dialogs and buttons in Russian (QtRussianTexts). English: the
// program's English catalogue, built into it, and Qt's texts in their own English.
class WindowLanguage {
public:
  explicit WindowLanguage(Language language = UsersLanguage());
  ~WindowLanguage();

  WindowLanguage(const WindowLanguage&) = delete;
  WindowLanguage& operator=(const WindowLanguage&) = delete;

  Language Shown() const { return language_; }
  // Whether the English catalogue is installed (English) or Qt's Russian texts are (Russian).
  bool IsInstalled() const;

  // The program's English catalogue among its resources.
  static QString EnglishCatalogue();

private:
  Language language_;
  std::unique_ptr<QtRussianTexts> qtRussian_;
  std::unique_ptr<QTranslator> english_;
  std::unique_ptr<QTranslator> qtEnglish_;
};

}  // namespace ui
