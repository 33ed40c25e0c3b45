/*
 * Turns an errno into a translated reason and sets it, with the path, into the message for the
 * user.
 */
#include "ui/SaveFailureText.h"

#include <QCoreApplication>
#include <cerrno>

namespace ui {

QString SaveFailureReason(int error, const QString& systemText) {
  const char* reason = nullptr;
  switch (error) {
    case 0:
      // The macro only marks the text for the translation tools; the lookup is the single
      // translate call at the end, whose context must stay the same "Saving".
      reason = QT_TRANSLATE_NOOP("Saving", "рисунок не удалось нарисовать");
      break;
    case ENOSPC:
      reason = QT_TRANSLATE_NOOP("Saving", "на диске нет места");
      break;
    case EDQUOT:
      reason = QT_TRANSLATE_NOOP("Saving", "исчерпана дисковая квота");
      break;
    case EACCES:
    case EPERM:
      reason = QT_TRANSLATE_NOOP("Saving", "нет доступа");
      break;
    case ENOENT:
    case ENOTDIR:
      reason = QT_TRANSLATE_NOOP("Saving", "нет такой папки");
      break;
    case EROFS:
      reason = QT_TRANSLATE_NOOP("Saving", "диск только для чтения");
      break;
    case EIO:
      reason = QT_TRANSLATE_NOOP("Saving", "ошибка ввода-вывода");
      break;
    default:
      return systemText;
  }
  return QCoreApplication::translate("Saving", reason);
}

QString SaveFailureText(const QString& path, int error, const QString& systemText) {
  // Both arguments go in with one arg call, so a "%2" inside the path is not taken for a
  // placeholder.
  return QCoreApplication::translate("Saving", "Не удалось сохранить «%1»: %2")
      .arg(path, SaveFailureReason(error, systemText));
}

}  // namespace ui
