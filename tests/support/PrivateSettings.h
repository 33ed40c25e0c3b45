// The user's settings of a test process in a folder of its own, removed when the process ends:
// tests never read or write the real user's settings, nor those of tests running beside them.
// A death test's child (the test program started again by the test) uses its parent's folder,
// which the parent removes: the child ends without unwinding, and a folder of its own would stay.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testing_support {

class PrivateSettings {
public:
  PrivateSettings() {
    QString path = QString::fromLocal8Bit(qgetenv(kFolderVariable));
    if (path.isEmpty()) {
      dir_ = std::make_unique<QTemporaryDir>();
      if (!dir_->isValid()) return;
      path = dir_->path();
      qputenv(kFolderVariable, path.toLocal8Bit());
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, path);
    }
    valid_ = true;
  }
  // False when the folder could not be made: the settings would go to the user's then.
  bool IsValid() const { return valid_; }

private:
  // Set by the process that made the folder, for the children it starts.
  static constexpr char kFolderVariable[] = "LAB_TEST_SETTINGS_FOLDER";

  std::unique_ptr<QTemporaryDir> dir_;
  bool valid_ = false;
};

}  // namespace testing_support
