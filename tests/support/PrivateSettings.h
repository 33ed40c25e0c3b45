// The user's settings of a test process in a folder of its own, removed when the process ends:
// tests never read or write the real user's settings, nor those of tests running beside them.
#pragma once

#include <QSettings>
#include <QTemporaryDir>

namespace testing_support {

class PrivateSettings {
public:
  PrivateSettings() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, dir_.path());
    }
  }
  // False when the folder could not be made: the settings would go to the user's then.
  bool IsValid() const { return dir_.isValid(); }

private:
  QTemporaryDir dir_;
};

}  // namespace testing_support
