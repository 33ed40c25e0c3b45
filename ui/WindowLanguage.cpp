/*
 * Turns the locale variables into one of two languages, then keeps the matching translators
 * installed on the application while a WindowLanguage lives. The environment is read when the
 * default constructor argument is evaluated, so later changes to it have no effect on that object.
 * The application object must exist before construction, since translators are installed on it.
 */
#include "ui/WindowLanguage.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTranslator>
#include <optional>

#include "ui/QtRussianTexts.h"

namespace ui {
namespace {

// "en", "en_US", "en_GB.UTF-8", "en@quot": the language is the part before '_', '.' and '@'.
std::optional<Language> Named(const QString& setting) {
  // The match is exact and case-sensitive: "en_GB.UTF-8" is cut to "en_GB", then "en", while "EN"
  // or "english" names nothing.
  const QString language = setting.section(QLatin1Char('.'), 0, 0)
                               .section(QLatin1Char('@'), 0, 0)
                               .section(QLatin1Char('_'), 0, 0);
  if (language == QLatin1String("en")) return Language::English;
  if (language == QLatin1String("ru")) return Language::Russian;
  return std::nullopt;
}

}  // namespace

Language LanguageFor(const QString& languageList, const QString& lcAll, const QString& lcMessages,
                     const QString& lang) {
  // LANGUAGE lists languages by preference; those the program has no texts for are passed over.
  for (const QString& entry : languageList.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (const std::optional<Language> named = Named(entry)) return *named;
  }
  for (const QString* setting : {&lcAll, &lcMessages, &lang}) {
    // The first non-empty variable decides even when it names neither language: LC_ALL "de_DE"
    // with LANG "en_US" gives Russian.
    if (!setting->isEmpty()) return Named(*setting).value_or(Language::Russian);
  }
  return Language::Russian;
}

Language UsersLanguage() {
  return LanguageFor(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                     qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

QString WindowLanguage::EnglishCatalogue() {
  return QStringLiteral(":/translations/lagrange-lab_en.qm");
}

WindowLanguage::WindowLanguage(Language language) : language_(language) {
  if (language == Language::Russian) {
    qtRussian_ = std::make_unique<QtRussianTexts>();
    return;
  }
  auto english = std::make_unique<QTranslator>();
  // Installing does not transfer ownership, so the member keeps the translator alive; on failure
  // it stays null.
  if (english->load(EnglishCatalogue()) && QCoreApplication::installTranslator(english.get()))
    english_ = std::move(english);
  // Qt's texts are English in its sources; its catalogue adds the plural forms.
  auto qtEnglish = std::make_unique<QTranslator>();
  if (qtEnglish->load(QStringLiteral("qtbase_en"), QtRussianTexts::SystemFolder()) &&
      QCoreApplication::installTranslator(qtEnglish.get()))
    qtEnglish_ = std::move(qtEnglish);
}

WindowLanguage::~WindowLanguage() {
  if (qtEnglish_) QCoreApplication::removeTranslator(qtEnglish_.get());
  if (english_) QCoreApplication::removeTranslator(english_.get());
}

bool WindowLanguage::IsInstalled() const {
  // The constructor sets qtRussian_ whenever the language is Russian, so it is non-null here. A
  // missing qtEnglish_ does not affect the result.
  return language_ == Language::English ? english_ != nullptr : qtRussian_->IsInstalled();
}

}  // namespace ui
