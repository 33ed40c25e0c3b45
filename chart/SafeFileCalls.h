// The system calls a SafeFile makes for the file it writes, as thin wrappers of open(2),
// write(2), fsync(2), close(2) and rename(2) with their return values and errno. Defined alone in
// chart/SafeFileCalls.cpp, so that a program may link definitions of its own in their place.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace chart::sys {

int Open(const char* name, int flags, mode_t mode);
ssize_t Write(int fd, const void* data, std::size_t size);
int Fsync(int fd);
int Close(int fd);  // the descriptor is closed even when it reports an error
int Rename(const char* from, const char* to);

}  // namespace chart::sys
