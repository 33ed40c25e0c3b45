// A file written so that a failed save loses nothing: the bytes go to a temporary file beside the
// target, are flushed to the disk, and only then is the temporary renamed over the target. Until
// that rename the target stays as it was; when any step fails the temporary is removed.
#pragma once

#include <QString>
#include <cstddef>

namespace chart {

class SafeFile {
public:
  explicit SafeFile(const QString& path);
  ~SafeFile();  // removes the temporary unless Commit succeeded
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Each returns false when a system call fails; Error() then holds its errno and Reason() the
  // system's text for it, and the file takes no more calls.
  bool Open();
  bool Write(const char* data, std::size_t size);
  bool Commit();  // flushes to the disk, closes and renames over the target

  const QString& Path() const { return path_; }
  int Error() const { return error_; }
  const QString& Reason() const { return reason_; }

private:
  bool Fail(int error);
  void Discard();

  QString path_;
  QString target_;     // the file the path names, through a symbolic link
  QString temporary_;  // empty while there is none
  int fd_ = -1;
  int error_ = 0;
  QString reason_;
};

}  // namespace chart
