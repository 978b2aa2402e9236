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
// The tree is removed when the sandbox goes away.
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
    void installStandIn(std::string_view program, std::string_view ending);

    // Runs kelvane in work/ with the given words after the program name and
    // PATH set to bin/ alone.
    RunResult run(const std::vector<std::string>& words);

    // Every call the stand-in `program` received, in order.
    std::vector<Call> callsOf(std::string_view program) const;

    // The makefile as the stand-in `program` found it when it ran.
    std::optional<std::string> makefileSeenBy(std::string_view program) const;

    const std::filesystem::path& workDirectory() const { return work_; }
    std::set<std::string> workEntries() const;
    std::optional<std::string> readWorkFile(std::string_view name) const;

private:
    std::filesystem::path root_;
    std::filesystem::path work_;
    std::filesystem::path bin_;
    std::filesystem::path records_;
};
