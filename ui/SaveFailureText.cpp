#include "ui/SaveFailureText.h"

#include <cerrno>

namespace ui {

QString SaveFailureReason(int error, const QString& systemText) {
  const char* reason = nullptr;
  switch (error) {
    case 0:
      reason = "рисунок не удалось нарисовать";
      break;
    case ENOSPC:
      reason = "на диске нет места";
      break;
    case EDQUOT:
      reason = "исчерпана дисковая квота";
      break;
    case EACCES:
    case EPERM:
      reason = "нет доступа";
      break;
    case ENOENT:
    case ENOTDIR:
      reason = "нет такой папки";
      break;
    case EROFS:
      reason = "диск только для чтения";
      break;
    case EIO:
      reason = "ошибка ввода-вывода";
      break;
    default:
      return systemText;
  }
  return QString::fromUtf8(reason);
}

QString SaveFailureText(const QString& path, int error, const QString& systemText) {
  return QString::fromUtf8("Не удалось сохранить «%1»: %2")
      .arg(path, SaveFailureReason(error, systemText));
}

}  // namespace ui
