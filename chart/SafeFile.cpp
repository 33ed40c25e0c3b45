#include "chart/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "chart/SafeFileCalls.h"

namespace chart {
namespace {

int OpenNew(const QByteArray& name) {
  // The mode before the umask is what a new file gets from any program.
  return sys::Open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

// Pieces of at most this size, so that a disk that fills part way through stops the write there.
constexpr std::size_t kPiece = 1 << 16;

}  // namespace

SafeFile::SafeFile(const QString& path) : path_(path), target_(path) {
  // A link stays a link: the file it points to is the one replaced.
  const QFileInfo info(path);
  if (info.isSymLink()) target_ = info.symLinkTarget();
}

SafeFile::~SafeFile() { Discard(); }

bool SafeFile::Open() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString name = target_ + QLatin1Char('.');
    for (int i = 0; i < 6; ++i) {
      name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    }
    fd_ = OpenNew(QFile::encodeName(name));
    if (fd_ >= 0) {
      temporary_ = name;
      break;
    }
    if (errno != EEXIST) return Fail(errno);
  }
  if (fd_ < 0) return Fail(EEXIST);
  // An existing file keeps its permissions.
  struct stat old {};
  if (::stat(QFile::encodeName(target_).constData(), &old) == 0 &&
      ::fchmod(fd_, old.st_mode & 07777) != 0) {
    return Fail(errno);
  }
  return true;
}

bool SafeFile::Write(const char* data, std::size_t size) {
  if (fd_ < 0) return false;
  while (size > 0) {
    const ssize_t written = sys::Write(fd_, data, std::min(size, kPiece));
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SafeFile::Commit() {
  if (fd_ < 0) return false;
  if (sys::Fsync(fd_) != 0) return Fail(errno);
  const int fd = fd_;
  fd_ = -1;  // closed even when close reports an error
  if (sys::Close(fd) != 0) return Fail(errno);
  if (sys::Rename(QFile::encodeName(temporary_).constData(),
                  QFile::encodeName(target_).constData()) != 0) {
    return Fail(errno);
  }
  temporary_.clear();
  // The rename is done and cannot be undone, so a folder that cannot be flushed is not reported.
  const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool SafeFile::Fail(int error) {
  error_ = error;
  reason_ = QString::fromLocal8Bit(std::strerror(error));
  Discard();
  return false;
}

void SafeFile::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.isEmpty()) {
    ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
  }
}

}  // namespace chart
