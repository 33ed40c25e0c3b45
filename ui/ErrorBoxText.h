// The text of an error box.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <exception>

namespace ui {

// The message an error carries: the window language's wording of a formula's or an interval's
// refusal and of an F the errors cannot certify, an rtl::Exception's own, "Out of memory" for
// std::bad_alloc, the window's wording of a picture that could not be saved (SaveFailureText.h),
// what() for other standard exceptions.
QString MessageOf(const std::exception& error);

// The message with the display's full stop, shortened in the middle only when a line of it would
// not fit `maxWidth` pixels or it has more than `maxLines` lines.
QString FittedText(const QString& message, const QFontMetrics& metrics, int maxWidth, int maxLines);

}  // namespace ui
