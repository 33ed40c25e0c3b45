// A home folder of the test's own, empty, with no user-dirs.dirs: the standard locations are
// then <home>/Pictures, <home>/Documents, and exist only where the test makes them. The old
// HOME and XDG_CONFIG_HOME come back at the end.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class TemporaryHome {
public:
  TemporaryHome() : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    hadConfig_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    if (!dir_.isValid()) return;
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Path(QStringLiteral(".config")).toLocal8Bit());
  }
  ~TemporaryHome() {
    qputenv("HOME", oldHome_);
    if (hadConfig_) {
      qputenv("XDG_CONFIG_HOME", oldConfig_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  bool IsValid() const { return dir_.isValid(); }
  QString Path() const { return dir_.path(); }
  QString Path(const QString& inside) const { return dir_.filePath(inside); }
  // Makes <home>/<name>; true when it is there.
  bool Make(const QString& name) const { return QDir().mkpath(Path(name)); }

private:
  QTemporaryDir dir_;
  QByteArray oldHome_;
  QByteArray oldConfig_;
  bool hadConfig_ = false;
};

}  // namespace testing_support
