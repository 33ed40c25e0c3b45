// The windows' message for a save that failed, in their language: "Не удалось сохранить «<path>»:
// на диске нет места", the reason worded from the errno of the system call that failed.
#pragma once

#include <QString>

namespace ui {

// The reason for the commonest errors in Russian; for any other the system's text `systemText`.
// `error` 0 stands for a picture that could not be drawn.
QString SaveFailureReason(int error, const QString& systemText);

// "Не удалось сохранить «<path>»: <reason>", without a final "." (the error display adds it).
QString SaveFailureText(const QString& path, int error, const QString& systemText);

}  // namespace ui
