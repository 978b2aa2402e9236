#include "ProgramRunner.h"

#include <cerrno>
#include <cstdio>

#include <spawn.h>
#include <sys/wait.h>

extern "C" char** environ;

bool RunProgram(const std::vector<std::string>& words) {
  std::vector<std::string> argumentStorage = words;
  std::vector<char*> argv;
  for (std::string& word : argumentStorage) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The child writes to the same standard output: what we printed must be
  // out before it, also when standard output is a pipe or a file.
  std::fflush(stdout);

  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return false;
  }
  int status = 0;
  while (waitpid(child, &status, 0) == -1) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
