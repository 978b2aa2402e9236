// Runs the real kelvane program with stand-ins for nmake and regsvr32 and
// checks its output, exit status, the files it leaves and what it ran.

#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "kelvane_sandbox.h"

namespace {

using Call = KelvaneSandbox::Call;

// The two files as they must be for the base name "Demo", byte for byte.
constexpr std::string_view kDemoMakefile =
    "\r\n"
    "Demops.dll: dlldata.obj Demo_p.obj Demo_i.obj\r\n"
    "\tlink /dll /out:Demops.dll /def:kelvane.def /entry:DllMain dlldata.obj Demo_p.obj Demo_i.obj \\\r\n"
    "\t\tkernel32.lib rpcndr.lib rpcns4.lib rpcrt4.lib oleaut32.lib uuid.lib \\\r\n"
    "\r\n"
    ".c.obj:\r\n"
    "\t\tcl /c /Ox /DWIN32 /D_WIN32_WINNT=0x0400 /DREGISTER_PROXY_DLL \\\r\n"
    "\t\t$<\r\n"
    "\r\n"
    "clean:\r\n"
    "\t@del Demops.dll\r\n"
    "\t@del Demops.lib\r\n"
    "\t@del Demops.exp\r\n"
    "\t@del dlldata.obj\r\n"
    "\t@del Demo_p.obj\r\n"
    "\t@del Demo_i.obj\r\n";

// The expected module-definition text for the base name "Demo", with CRLF line ends like the
// makefile; "Demops" in it becomes "<base>ps".
constexpr std::string_view kDemoModuleDefinition =
    "\r\n"
    "LIBRARY      \"Demops\"\r\n"
    "\r\n"
    "DESCRIPTION  'Proxy/Stub DLL'\r\n"
    "\r\n"
    "EXPORTS\r\n"
    "\tDllGetClassObject       @1\tPRIVATE\r\n"
    "\tDllCanUnloadNow         @2\tPRIVATE\r\n"
    "\tGetProxyDllInfo         @3\tPRIVATE\r\n"
    "\tDllRegisterServer\t\t@4\tPRIVATE\r\n"
    "\tDllUnregisterServer\t\t@5\tPRIVATE\r\n";

// The expected file for any base name: the "Demo" file with the name swapped
// in, unchanged and unquoted.
std::string expectedFile(std::string_view fileName, std::string_view baseName) {
    // Any name other than "kelvane.mk" gets the module-definition text; the callers only ever pass
    // the two names kelvane writes.
    std::string text(fileName == "kelvane.mk" ? kDemoMakefile : kDemoModuleDefinition);
    constexpr std::string_view demo = "Demo";
    // Searching again from just past the inserted name means a base name holding "Demo" is not
    // replaced again and the loop ends. With "" the search resumes where the removed "Demo" was,
    // so "Demo_i.obj" becomes "_i.obj".
    for (std::size_t at = text.find(demo); at != std::string::npos;
         at = text.find(demo, at + baseName.size())) {
        text.replace(at, demo.size(), baseName);
    }
    return text;
}

// Compared with the captured output exactly, so the text, including the usage line printed twice,
// must match kelvane byte for byte.
constexpr std::string_view kUsage =
    "kelvane v1.0 by Halbrek\n"
    "\nUSAGE: kelvane.exe <filename> [-b [-r]]\n"
    "\nUSAGE: kelvane.exe <filename> [-b [-r]]\n";
constexpr std::string_view kCreatingBoth = "Creating file kelvane.mk\nCreating file kelvane.def\n";
constexpr std::string_view kBuilding = "Bulding project proxy dll...\n";
constexpr std::string_view kRegistering = "Registering proxy dll in system registry\n";
constexpr std::string_view kRegistered = "Registration Ok\n";
constexpr std::string_view kMakeFailed = "ERROR: make failed!\n";
constexpr std::string_view kRegistrationFailed = "ERROR: Registration failed!\n";
// What the stand-ins print when they run.
constexpr std::string_view kNmakeRan = "[nmake]\n";
constexpr std::string_view kRegsvr32Ran = "[regsvr32]\n";

// Would start a second command and create "pwned" if it ever reached a shell,
// with or without "touch" on the search path.
constexpr std::string_view kHostileBaseName = R"(a b"; : > pwned; touch pwned; echo "*)";

// What each nmake call must receive: -f and the makefile's name, nothing more.
const Call kNmakeCall{"-f", "kelvane.mk"};
// A set, so the comparison with workEntries does not depend on directory order.
const std::set<std::string> kBothFiles{"kelvane.mk", "kelvane.def"};

// Joins the parts in order; an empty list gives an empty string.
std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text.append(part);
    return text;
}

// name is used as the gtest instance name, so it must be unique and contain only letters, digits
// and underscores.
struct RunCase {
    std::string name;
    std::vector<std::string> words;                 // after the program name
    std::optional<std::string> nmakeEnding;         // absent: no nmake on the path
    std::optional<std::string> regsvr32Ending;      // absent: no regsvr32 on the path
    // Empty means no directory is made; a directory at an output name makes creating that file
    // fail.
    std::string blockedName;                        // a directory of this name exists before the run
    std::string expectedOutput;
    int expectedExit;
    std::vector<Call> expectedNmakeCalls;
    std::vector<Call> expectedRegsvr32Calls;
    std::set<std::string> expectedFiles;            // files left in the directory, contents checked
};

// Shown by ctest and in failure messages in place of a byte dump.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunCase> runCases() {
    const std::string ok = "exit 0";
    const std::vector<std::string> buildAndRegister{"Demo", "-b", "-r"};
    const std::string throughBuild = concat({kCreatingBoth, kBuilding, kNmakeRan});
    const std::string throughRegistration = concat({throughBuild, kRegistering, kRegsvr32Ran});
    // Success exits 0 and every failure here exits 100. A second word of any kind builds, a third
    // registers, and more are ignored. The registered DLL is the base name followed by "ps.dll",
    // so the empty name gives "ps.dll".
    return {
        {"NoBaseNamePrintsUsageAndWritesNothing", {}, ok, ok, "",
         std::string(kUsage), 100, {}, {}, {}},
        {"BaseNameAloneWritesBothFilesAndRunsNothing", {"Demo"}, ok, ok, "",
         std::string(kCreatingBoth), 0, {}, {}, kBothFiles},
        {"PercentSignsInBaseNameAreWrittenAsText", {"50%s%d%n"}, ok, ok, "",
         std::string(kCreatingBoth), 0, {}, {}, kBothFiles},
        {"SecondWordBuildsWhateverItSays", {"Demo", "-r"}, ok, ok, "",
         throughBuild, 0, {kNmakeCall}, {}, kBothFiles},
        {"ThirdWordRegistersTheBuiltDll", buildAndRegister, ok, ok, "",
         concat({throughRegistration, kRegistered}), 0, {kNmakeCall}, {{"Demops.dll"}}, kBothFiles},
        {"FourthWordIsIgnored", {"Demo", "x", "y", "z"}, ok, ok, "",
         concat({throughRegistration, kRegistered}), 0, {kNmakeCall}, {{"Demops.dll"}}, kBothFiles},
        {"FailedBuildStopsBeforeRegistration", buildAndRegister, "exit 2", ok, "",
         concat({throughBuild, kMakeFailed}), 100, {kNmakeCall}, {}, kBothFiles},
        {"BuildKilledBySignalIsAFailure", buildAndRegister, "kill -KILL $$", ok, "",
         concat({throughBuild, kMakeFailed}), 100, {kNmakeCall}, {}, kBothFiles},
        {"MissingNmakeIsAFailure", buildAndRegister, std::nullopt, ok, "",
         concat({kCreatingBoth, kBuilding, kMakeFailed}), 100, {}, {}, kBothFiles},
        {"FailedRegistration", buildAndRegister, ok, "exit 3", "",
         concat({throughRegistration, kRegistrationFailed}), 100, {kNmakeCall}, {{"Demops.dll"}},
         kBothFiles},
        {"MissingRegsvr32IsAFailure", buildAndRegister, ok, std::nullopt, "",
         concat({throughBuild, kRegistering, kRegistrationFailed}), 100, {kNmakeCall}, {},
         kBothFiles},
        {"EmptyBaseNameNamesTheDllPsDll", {"", "-b", "-r"}, ok, ok, "",
         concat({throughRegistration, kRegistered}), 0, {kNmakeCall}, {{"ps.dll"}}, kBothFiles},
        {"ShellCharactersInBaseNameReachNoShell", {std::string(kHostileBaseName), "-b", "-r"}, ok, ok,
         "", concat({throughRegistration, kRegistered}), 0, {kNmakeCall},
         {{std::string(kHostileBaseName) + "ps.dll"}}, kBothFiles},
        {"UncreatableMakefileStopsTheRun", buildAndRegister, ok, ok, "kelvane.mk",
         "Creating file kelvane.mk\nError creating file 'kelvane.mk'\n", 100, {}, {}, {}},
        {"UncreatableModuleDefinitionKeepsTheMakefile", buildAndRegister, ok, ok, "kelvane.def",
         concat({kCreatingBoth, "Error creating file 'kelvane.def'\n"}), 100, {}, {},
         {"kelvane.mk"}},
    };
}

// Holds no state; each test makes a fresh sandbox, so no files or records carry over between rows.
class KelvaneRun : public testing::TestWithParam<RunCase> {};

TEST_P(KelvaneRun, OutputStatusFilesAndCommandsAreAsExpected) {
    const RunCase& c = GetParam();
    KelvaneSandbox sandbox;
    if (c.nmakeEnding) sandbox.installStandIn("nmake", *c.nmakeEnding);
    if (c.regsvr32Ending) sandbox.installStandIn("regsvr32", *c.regsvr32Ending);
    if (!c.blockedName.empty()) {
        // A directory at this name makes creating the output file of that name fail.
        std::filesystem::create_directory(sandbox.workDirectory() / c.blockedName);
    }

    const KelvaneSandbox::RunResult result = sandbox.run(c.words);

    EXPECT_EQ(result.output, c.expectedOutput);
    EXPECT_EQ(result.exitStatus, c.expectedExit);
    EXPECT_EQ(sandbox.callsOf("nmake"), c.expectedNmakeCalls);
    EXPECT_EQ(sandbox.callsOf("regsvr32"), c.expectedRegsvr32Calls);

    // Nothing else appears in the directory: no stray file from a command
    // that should never have run.
    std::set<std::string> expectedEntries = c.expectedFiles;
    // The blocking directory stays after the run, so it is among the expected entries.
    if (!c.blockedName.empty()) expectedEntries.insert(c.blockedName);
    EXPECT_EQ(sandbox.workEntries(), expectedEntries);

    // With no words expectedFiles is empty, so the empty fallback never builds a file to compare.
    const std::string baseName = c.words.empty() ? "" : c.words.front();
    for (const std::string& file : c.expectedFiles) {
        // Streaming the file name labels a failure with the file that differs.
        EXPECT_EQ(sandbox.readWorkFile(file), expectedFile(file, baseName)) << file;
    }
    // The makefile is complete and closed before nmake reads it.
    if (!c.expectedNmakeCalls.empty()) {
        EXPECT_EQ(sandbox.makefileSeenBy("nmake"), expectedFile("kelvane.mk", baseName));
    }
}

// The lambda makes each row's name the last part of its test name.
INSTANTIATE_TEST_SUITE_P(Cases, KelvaneRun, testing::ValuesIn(runCases()),
                         [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(KelvaneRerun, SecondRunLeavesExactlyItsOwnFiles) {
    KelvaneSandbox sandbox;
    // The first name is longer, so leftover bytes from the longer first files would show in the
    // second run's content check; each "Demo" grows by 20 characters in the first run and shrinks
    // to one in the second.
    ASSERT_EQ(sandbox.run({"AMuchLongerFirstBaseName"}).exitStatus, 0);

    const KelvaneSandbox::RunResult second = sandbox.run({"B"});

    EXPECT_EQ(second.output, kCreatingBoth);
    EXPECT_EQ(second.exitStatus, 0);
    EXPECT_EQ(sandbox.workEntries(), kBothFiles);
    for (const std::string& file : kBothFiles) {
        EXPECT_EQ(sandbox.readWorkFile(file), expectedFile(file, "B")) << file;
    }
}

}  // namespace
