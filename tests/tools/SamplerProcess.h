// The sampler run as a process of its own, for the tests of its command line.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// Starts the sampler with `args` as they are, standard input from /dev/null, the output into
// `outputPath` and the errors into `errorPath` when one is given. Returns the process, or -1.
inline pid_t StartSampler(const std::vector<std::string>& args, const std::string& outputPath,
                          const std::string& errorPath = {}) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  if (!errorPath.empty()) {
    posix_spawn_file_actions_addopen(&files, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  std::vector<std::string> words = {LAGRANGE_SAMPLE_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const bool started =
      posix_spawn(&pid, LAGRANGE_SAMPLE_PATH, &files, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&files);
  return started ? pid : -1;
}

}  // namespace testing_support
