#pragma once
// Runs a piece of code in a forked child with a deadline, for code that might block forever
// (an open waiting for a FIFO's peer) or abort (reading an endless device): the test then fails
// instead of hanging or dying with it.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>

namespace platform::test {

// "exit N", "killed by signal N" or "still running after N s (killed)".
inline std::string RunInChild(const std::function<int()>& body, std::chrono::seconds deadline) {
  const pid_t child = fork();
  if (child == 0) {
    // Bounded memory, so that reading an endless file fails fast instead of starving the machine.
    const rlimit memory{rlim_t(1) << 30, rlim_t(1) << 30};
    setrlimit(RLIMIT_DATA, &memory);
    _exit(body());
  }
  if (child < 0) return "fork failed";
  const auto end = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "still running after " + std::to_string(deadline.count()) + " s (killed)";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace platform::test
