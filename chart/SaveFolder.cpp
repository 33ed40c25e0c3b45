#include "chart/SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace chart {

QString SuggestedSavePath(const QString& name, QStandardPaths::StandardLocation otherwise) {
  // A folder that is not there (removed since, or a standard one never made) would leave Qt's
  // dialog in the program's working folder, unrelated to the user's files.
  const QString folders[] = {QSettings().value(QLatin1String(kSaveFolderKey)).toString(),
                             QStandardPaths::writableLocation(otherwise), QDir::homePath()};
  for (const QString& folder : folders) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return QDir(folder).filePath(name);
  }
  return name;
}

void RememberSaveFolder(const QString& path) {
  QSettings().setValue(QLatin1String(kSaveFolderKey), QFileInfo(path).absolutePath());
}

}  // namespace chart
