/*
 * Builds a private directory tree for running the real kelvane binary at KELVANE_PATH, and reads
 * back what a run left behind. The constructor makes work/, bin/ and records/ under a fresh
 * temporary directory, and the destructor removes the whole tree. installStandIn writes shell
 * scripts into bin/ that log their arguments and copy the makefile into records/. run then
 * executes kelvane in work/ with PATH set to bin/ alone and collects its standard output through a
 * pipe. callsOf, makefileSeenBy, workEntries and readWorkFile read the results afterwards.
 */
#include "kelvane_sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A directory is reported as absent rather than read as text, so a directory blocking an
    // output name reads as no file.
    if (!in || fs::is_directory(path)) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Marks the start of one call in a stand-in's record, so that a call without
// arguments still shows.
constexpr std::string_view kCallMarker = "--- call";

}  // namespace

KelvaneSandbox::KelvaneSandbox() {
    std::string pattern = (fs::temp_directory_path() / "kelvane-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so pattern then holds the name of the
    // directory it created.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    work_ = root_ / "work";
    bin_ = root_ / "bin";
    records_ = root_ / "records";
    for (const fs::path& dir : {work_, bin_, records_}) fs::create_directory(dir);
}

KelvaneSandbox::~KelvaneSandbox() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(root_, ignored);
}

void KelvaneSandbox::installStandIn(std::string_view program, std::string_view ending) {
    // The script uses shell built-ins only, apart from /bin/cp by its full
    // path, because the run's search path holds nothing but bin/. The
    // temporary paths hold no single quotes.
    const fs::path record = records_ / program;
    const fs::path sawMakefile = records_ / (std::string(program) + ".saw.mk");
    const fs::path script = bin_ / program;
    std::ofstream out(script, std::ios::binary);
    // cp's errors are discarded, so with no makefile in work/ no .saw.mk copy is made and
    // makefileSeenBy returns empty.
    out << "#!/bin/sh\n"
        << "{ printf '%s\\n' '" << kCallMarker << "'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
        << " >> '" << record.string() << "'\n"
        << "/bin/cp kelvane.mk '" << sawMakefile.string() << "' 2>/dev/null\n"
        << "printf '[%s]\\n' '" << program << "'\n"
        << ending << "\n";
    out.close();
    fs::permissions(script, fs::perms::owner_all);
}

KelvaneSandbox::RunResult KelvaneSandbox::run(const std::vector<std::string>& words) {
    std::vector<std::string> argumentStorage{"kelvane"};
    argumentStorage.insert(argumentStorage.end(), words.begin(), words.end());
    std::vector<char*> argv;
    // argv points into argumentStorage's strings, so that storage must stay alive until execve.
    for (std::string& word : argumentStorage) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::string pathVariable = "PATH=" + bin_.string();
    char* envp[] = {pathVariable.data(), nullptr};

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == -1) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // If chdir or execve fails, the child exits with 127 instead of running on as a copy of
        // the test.
        if (chdir(work_.c_str()) == 0) execve(KELVANE_PATH, argv.data(), envp);
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
    // A kelvane killed by a signal gives -1, since only a normal exit carries a status.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::vector<KelvaneSandbox::Call> KelvaneSandbox::callsOf(std::string_view program) const {
    std::vector<Call> calls;
    const std::optional<std::string> record = readFile(records_ / program);
    if (!record) return calls;
    std::istringstream lines(*record);
    for (std::string line; std::getline(lines, line);) {
        // Each marker opens a new Call, so a call without arguments still appears as an empty
        // Call. The script writes the marker before any argument line, so back() always has a call
        // to append to.
        if (line == kCallMarker) {
            calls.emplace_back();
        } else {
            calls.back().push_back(line);
        }
    }
    return calls;
}

std::optional<std::string> KelvaneSandbox::makefileSeenBy(std::string_view program) const {
    return readFile(records_ / (std::string(program) + ".saw.mk"));
}

std::set<std::string> KelvaneSandbox::workEntries() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(work_)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::optional<std::string> KelvaneSandbox::readWorkFile(std::string_view name) const {
    return readFile(work_ / name);
}
