#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A scratch directory tree for one run of the real kelvane program:
//   work/     the current directory of the run, where kelvane writes its files
//   bin/      the run's whole search path, holding the installed stand-ins
//   records/  what each stand-in was called with, and the makefile it saw
//   outside/  files the tests place beyond the run's directory
// The tree is removed when the sandbox goes away. A run that has not ended
// after 30 seconds is killed with all it started and raises an exception,
// which fails the test instead of hanging it.
class KelvaneSandbox {
 public:
  struct RunResult {
    int exitStatus;      // -1 when kelvane itself did not exit normally
    std::string output;  // everything written to standard output
  };
  using Call = std::vector<std::string>;  // the arguments of one call

  KelvaneSandbox();
  ~KelvaneSandbox();
  KelvaneSandbox(const KelvaneSandbox&) = delete;
  KelvaneSandbox& operator=(const KelvaneSandbox&) = delete;

  // Puts a shell script named `program` into bin/. Each call appends its
  // arguments to records/, copies work/kelvane.mk to records/<program>.saw.mk,
  // prints "[<program>]" on standard output and then runs `ending`
  // (for example "exit 0", "exit 2" or "kill -KILL $$").
  void InstallStandIn(std::string_view program, std::string_view ending);

  // Runs kelvane in work/ with the given words after the program name and
  // PATH set to bin/ alone.
  RunResult Run(const std::vector<std::string>& words);

  // Runs kelvane as Run() does, but on a full file system: in a private
  // mount namespace, work/'s entries are copied onto a tiny tmpfs, the rest
  // of it is filled, and kelvane runs there; afterwards work/ holds what the
  // tmpfs held, the filler gone. Empty, with the reason in `whyNot`, where
  // a mount namespace or a tmpfs may not be made (not root, say).
  std::optional<RunResult> RunOnFullDisk(const std::vector<std::string>& words,
                                         std::string& whyNot);

  // Every call the stand-in `program` received, in order.
  std::vector<Call> CallsOf(std::string_view program) const;

  // The makefile as the stand-in `program` found it when it ran.
  std::optional<std::string> MakefileSeenBy(std::string_view program) const;

  const std::filesystem::path& WorkDirectory() const { return work_; }
  const std::filesystem::path& OutsideDirectory() const { return outside_; }
  std::set<std::string> WorkEntries() const;
  std::optional<std::string> ReadWorkFile(std::string_view name) const;

 private:
  // Runs `argv` (looked up on the environment's PATH) in `directory` with
  // only the given environment, its standard output read through a pipe.
  RunResult RunProgram(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment,
                       const std::filesystem::path& directory);

  std::filesystem::path root_;
  std::filesystem::path work_;
  std::filesystem::path bin_;
  std::filesystem::path records_;
  std::filesystem::path outside_;
};
