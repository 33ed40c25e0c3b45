// Alone in its file: a program that defines these calls itself (the tests, to make one fail)
// links its own, and this object file is then not taken from the library.
#include "chart/SafeFileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace chart::sys {

int Open(const char* name, int flags, mode_t mode) { return ::open(name, flags, mode); }

ssize_t Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

int Fsync(int fd) { return ::fsync(fd); }

int Close(int fd) { return ::close(fd); }

int Rename(const char* from, const char* to) { return std::rename(from, to); }

}  // namespace chart::sys
