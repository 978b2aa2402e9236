/*
 * Creates a temporary directory tree holding work/, bin/, records/ and outside/, and runs the
 * kelvane binary at KELVANE_PATH inside work/ with a search path made of bin/ only. Scripts
 * installed in bin/ append each call's arguments and a copy of kelvane.mk to records/, which
 * CallsOf and MakefileSeenBy read back. Run and RunOnFullDisk both go through RunProgram, which
 * forks, captures standard output through a pipe and kills the process group when the time runs
 * out. The destructor removes the whole tree.
 */
#include "KelvaneSandbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Returns nullopt when the file cannot be opened or is a directory; otherwise the whole content,
// read as binary.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in || fs::is_directory(path)) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Marks the start of one call in a stand-in's record, so that a call without
// arguments still shows.
constexpr std::string_view kCallMarker = "--- call";

// Nothing that runs here needs longer than a second.
constexpr std::chrono::seconds kRunTimeout{30};

// Run by sh inside a private mount namespace with the arguments: the mount
// point, work/, kelvane, bin/, the file that tells the mount succeeded, and
// then kelvane's words. It ends with kelvane's exit status, or with
// kFullDiskSetupFailed. The tmpfs is 16 KiB, four pages, of which the filler
// takes every one the copied files leave.
constexpr int kFullDiskSetupFailed = 125;
// The marker file is written only after the mount succeeded, which lets the caller tell a refused
// mount apart from a failed run. The error from cat on the full disk is discarded. After the run,
// work/ is emptied and refilled from the tmpfs. A kelvane exit status of 125 cannot be told apart
// from a setup failure.
constexpr std::string_view kFullDiskScript = R"(
full=$1 work=$2 kelvane=$3 bin=$4 mounted=$5
shift 5
mount -t tmpfs -o size=16k kelvane-full "$full" || exit 125
: > "$mounted"
cp -a "$work/." "$full/" || exit 125
cat /dev/zero > "$full/.filler" 2> /dev/null
cd "$full" || exit 125
PATH=$bin "$kelvane" "$@"
status=$?
cd / && rm -f "$full/.filler" && find "$work" -mindepth 1 -delete && cp -a "$full/." "$work/" || exit 125
exit $status
)";

}  // namespace

KelvaneSandbox::KelvaneSandbox() {
  std::string pattern = (fs::temp_directory_path() / "kelvane-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string holds the created directory's name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  work_ = root_ / "work";
  bin_ = root_ / "bin";
  records_ = root_ / "records";
  outside_ = root_ / "outside";
  for (const fs::path& dir : {work_, bin_, records_, outside_}) fs::create_directory(dir);
}

KelvaneSandbox::~KelvaneSandbox() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(root_, ignored);
}

void KelvaneSandbox::InstallStandIn(std::string_view program, std::string_view ending) {
  // The script uses shell built-ins only, apart from /bin/cp by its full
  // path, because the run's search path holds nothing but bin/. The
  // temporary paths hold no single quotes.
  const fs::path record = records_ / program;
  const fs::path sawMakefile = records_ / (std::string(program) + ".saw.mk");
  const fs::path script = bin_ / program;
  std::ofstream out(script, std::ios::binary);
  // Each call appends the marker and then each argument on its own line. The script then copies
  // kelvane.mk from its working directory, silently skipping this when there is none, prints the
  // program name in brackets and finally runs `ending` exactly as given.
  out << "#!/bin/sh\n"
      << "{ printf '%s\\n' '" << kCallMarker
      << "'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
      << " >> '" << record.string() << "'\n"
      << "/bin/cp kelvane.mk '" << sawMakefile.string() << "' 2>/dev/null\n"
      << "printf '[%s]\\n' '" << program << "'\n"
      << ending << "\n";
  out.close();
  // Makes the script executable for the owner; without this execution of the script would fail.
  fs::permissions(script, fs::perms::owner_all);
}

KelvaneSandbox::RunResult KelvaneSandbox::Run(const std::vector<std::string>& words) {
  std::vector<std::string> argv{KELVANE_PATH};
  argv.insert(argv.end(), words.begin(), words.end());
  // kelvane runs in work/ and sees only bin/ on its search path.
  return RunProgram(argv, {"PATH=" + bin_.string()}, work_);
}

std::optional<KelvaneSandbox::RunResult> KelvaneSandbox::RunOnFullDisk(
    const std::vector<std::string>& words, std::string& whyNot) {
  const fs::path unshare = "/usr/bin/unshare";
  if (!fs::exists(unshare)) {
    whyNot = "no " + unshare.string() + " to make a private mount namespace";
    return std::nullopt;
  }
  const fs::path full = root_ / "full";
  const fs::path mounted = root_ / "mounted";
  fs::create_directory(full);
  std::vector<std::string> argv{unshare.string(),
                                "--mount",
                                "/bin/sh",
                                "-c",
                                std::string(kFullDiskScript),
                                "sh",
                                full.string(),
                                work_.string(),
                                KELVANE_PATH,
                                bin_.string(),
                                mounted.string()};
  argv.insert(argv.end(), words.begin(), words.end());
  // The system directories make mount, cp, find and cat reachable inside the script, which narrows
  // PATH to bin/ only for kelvane itself.
  const RunResult result = RunProgram(argv, {"PATH=/usr/sbin:/usr/bin:/sbin:/bin"}, root_);
  // A missing marker means the mount never happened, so the run is reported as not possible
  // instead of being judged.
  if (!fs::exists(mounted)) {
    whyNot = "a private mount namespace with a tmpfs may not be made here";
    return std::nullopt;
  }
  if (result.exitStatus == kFullDiskSetupFailed) {
    throw std::runtime_error("preparing or copying back the full tmpfs failed");
  }
  return result;
}

KelvaneSandbox::RunResult KelvaneSandbox::RunProgram(const std::vector<std::string>& argv,
                                                     const std::vector<std::string>& environment,
                                                     const fs::path& directory) {
  // The copies give execve writable char pointers that stay valid until the call.
  std::vector<std::string> argumentStorage = argv;
  std::vector<std::string> environmentStorage = environment;
  std::vector<char*> argumentPointers;
  for (std::string& word : argumentStorage) argumentPointers.push_back(word.data());
  argumentPointers.push_back(nullptr);
  std::vector<char*> environmentPointers;
  for (std::string& entry : environmentStorage) environmentPointers.push_back(entry.data());
  environmentPointers.push_back(nullptr);

  int pipeEnds[2];
  // Both ends close on exec, but dup2 onto standard output clears that flag on the copy, so the
  // program still writes into the pipe.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == -1) throw std::runtime_error("fork failed");
  if (child == 0) {
    // A group of its own, so that a run that hangs is killed with all it started.
    setpgid(0, 0);
    dup2(pipeEnds[1], STDOUT_FILENO);
    if (chdir(directory.c_str()) == 0) {
      execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
    }
    // Reached only when chdir or execve fails.
    _exit(127);
  }
  // setpgid is called in both processes so the group exists whichever of the two runs first.
  setpgid(child, child);
  close(pipeEnds[1]);

  const auto deadline = std::chrono::steady_clock::now() + kRunTimeout;
  std::string output;
  bool timedOut = false;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{pipeEnds[0], POLLIN, 0};
    // Each wait is bounded by the time left; a result of zero means the deadline passed.
    const int ready = poll(&readable, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready == 0) {
      timedOut = true;
      break;
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got > 0) {
      output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipeEnds[0]);
  // A negative pid sends the signal to the whole process group made at fork.
  if (timedOut) kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
  if (timedOut) {
    throw std::runtime_error(argv.front() + " did not end within " +
                             std::to_string(kRunTimeout.count()) + " s and was killed");
  }
  // A run ended by a signal reports -1 as its status.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<KelvaneSandbox::Call> KelvaneSandbox::CallsOf(std::string_view program) const {
  std::vector<Call> calls;
  const std::optional<std::string> record = ReadFile(records_ / program);
  // With no record file the program was never called, so the result is empty.
  if (!record) return calls;
  std::istringstream lines(*record);
  for (std::string line; std::getline(lines, line);) {
    if (line == kCallMarker) {
      calls.emplace_back();
    } else {
      calls.back().push_back(line);
    }
  }
  return calls;
}

std::optional<std::string> KelvaneSandbox::MakefileSeenBy(std::string_view program) const {
  return ReadFile(records_ / (std::string(program) + ".saw.mk"));
}

std::set<std::string> KelvaneSandbox::WorkEntries() const {
  std::set<std::string> names;
  // Lists only the top level of work/, by file name.
  for (const fs::directory_entry& entry : fs::directory_iterator(work_)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::optional<std::string> KelvaneSandbox::ReadWorkFile(std::string_view name) const {
  return ReadFile(work_ / name);
}
