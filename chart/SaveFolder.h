// The folder the save dialogs open in: that of the last file saved, kept in the user's settings
// (QSettings of the application's organisation and name). Pictures and points share it, so that
// the files of one piece of work end up together.
#pragma once

#include <QStandardPaths>
#include <QString>

namespace chart {

// The settings' key that holds the folder.
inline constexpr char kSaveFolderKey[] = "saveFolder";

// `name` in the folder of the last save while that folder exists, else in the writable location
// `otherwise` where it exists, else in the home folder; `name` alone without any of them.
QString SuggestedSavePath(const QString& name, QStandardPaths::StandardLocation otherwise);

// Keeps the folder of `path`, a file just written, for the next suggestion.
void RememberSaveFolder(const QString& path);

}  // namespace chart
