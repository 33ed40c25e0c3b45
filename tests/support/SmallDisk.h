// A 64 KiB tmpfs mounted on a folder of the test's own, for saves onto a disk that is full or
// read-only. Mounting needs the right to mount (root); where it is missing, Mount says so and the
// test skips.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

class SmallDisk {
public:
  SmallDisk() = default;
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() { Unmount(); }

  // An empty string when mounted, else why not.
  std::string Mount(const QString& folder) {
    folder_ = QFile::encodeName(folder);
    if (::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
      return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    mounted_ = true;
    return {};
  }

  // Writes a file of its own until not one more byte fits; false when it could not start.
  bool Fill() const {
    const int fd = ::open((folder_ + "/fill").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    for (std::size_t size = block.size(); size > 0; size /= 2) {
      while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
  }

  bool MakeReadOnly() const {
    return ::mount(nullptr, folder_.constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0;
  }

  void Unmount() {
    if (mounted_ && ::umount2(folder_.constData(), 0) != 0)
      ::umount2(folder_.constData(), MNT_DETACH);
    mounted_ = false;
  }

private:
  QByteArray folder_;
  bool mounted_ = false;
};

}  // namespace testing_support
