#include "ui/ErrorBoxText.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QRegularExpression>
#include <QStringList>

#include "chart/ChartPicture.h"
#include "core/ExactValueError.h"
#include "core/Formula.h"
#include "core/Interval.h"
#include "rtl/ErrorReport.h"
#include "rtl/Exceptions.h"
#include "ui/SaveFailureText.h"

namespace ui {
namespace {

// The core renders these refusals in both languages; the catalogue in use says which is the
// window's: its English translates this marker.
bool WindowSpeaksEnglish() {
  return QCoreApplication::translate("Language", "ru") == QLatin1String("en");
}

}  // namespace

QString MessageOf(const std::exception& error) {
  // The function's and the interval's refusals have the window's own wording.
  if (const auto* formula = dynamic_cast<const core::EFormulaError*>(&error)) {
    return QString::fromStdString(WindowSpeaksEnglish() ? core::EnglishFormulaMessage(*formula)
                                                        : core::RussianFormulaMessage(*formula));
  }
  if (const auto* interval = dynamic_cast<const core::EIntervalError*>(&error)) {
    return QString::fromStdString(WindowSpeaksEnglish() ? core::EnglishIntervalMessage(*interval)
                                                        : core::RussianIntervalMessage(*interval));
  }
  if (const auto* value = dynamic_cast<const core::EExactValueError*>(&error)) {
    return QString::fromStdString(WindowSpeaksEnglish() ? core::EnglishExactValueMessage(*value)
                                                        : core::RussianExactValueMessage(*value));
  }
  if (const rtl::Exception* own = rtl::ProgramErrorOf(error)) {
    return QString::fromStdString(own->Message());
  }
  if (const auto* picture = dynamic_cast<const chart::PictureWriteError*>(&error)) {
    return SaveFailureText(picture->Path(), picture->Error(), picture->Reason());
  }
  return QString::fromLocal8Bit(error.what());
}

QString FittedText(const QString& message, const QFontMetrics& metrics, int maxWidth,
                   int maxLines) {
  const QString text = QString::fromStdString(rtl::DisplayText(message.toStdString()));
  // The box wraps lines at blanks; what it cannot wrap, or what wraps into too many lines,
  // would reach past the screen.
  bool fits = true;
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")))) {
    fits = fits && metrics.horizontalAdvance(word) <= maxWidth;
  }
  const QRect wrapped =
      metrics.boundingRect(QRect(0, 0, maxWidth, 1 << 20), Qt::TextWordWrap, text);
  fits = fits && wrapped.height() <= maxLines * metrics.lineSpacing();
  if (fits) return text;
  QString oneLine = text;
  oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return metrics.elidedText(oneLine, Qt::ElideMiddle, maxWidth);
}

}  // namespace ui
