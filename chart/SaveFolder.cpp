#include "chart/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace chart {

QString SuggestedSavePath(const QString& name, QStandardPaths::StandardLocation otherwise) {
  QString folder = QSettings().value(QLatin1String(kSaveFolderKey)).toString();
  // A folder removed or renamed since would leave the dialog somewhere unrelated.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    folder = QStandardPaths::writableLocation(otherwise);
  }
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

void RememberSaveFolder(const QString& path) {
  QSettings().setValue(QLatin1String(kSaveFolderKey), QFileInfo(path).absolutePath());
}

}  // namespace chart
