// Runs the real kelvane program with stand-ins for nmake and regsvr32 and
// checks its output, exit status, the files it leaves and what it ran.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "KelvaneSandbox.h"

namespace {

using Call = KelvaneSandbox::Call;

// The two files as they must be for the base name "Demo", byte for byte.
constexpr std::string_view kDemoMakefile =
    "\r\n"
    "Demops.dll: dlldata.obj Demo_p.obj Demo_i.obj\r\n"
    "\tlink /dll /out:Demops.dll /def:kelvane.def /entry:DllMain dlldata.obj Demo_p.obj Demo_i.obj "
    "\\\r\n"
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

// The module-definition text, with the same CRLF line ends as the makefile. Each "Demo" in it is
// replaced by the base name, so "Demops" becomes "Bps" for the base name "B".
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
std::string ExpectedFile(std::string_view fileName, std::string_view baseName) {
  // Any file name other than "kelvane.mk" gets the module-definition text; the callers pass only
  // names from kBothFiles.
  std::string text(fileName == "kelvane.mk" ? kDemoMakefile : kDemoModuleDefinition);
  constexpr std::string_view demo = "Demo";
  // The next search starts just after the inserted name, so a base name that itself contains
  // "Demo" is not replaced again and the loop ends. For "B", "Demo_p.obj" becomes "B_p.obj" and
  // the search resumes one character on. For the empty name the search resumes at the same spot,
  // which now holds the text that followed the removed "Demo", so "Demops.dll" becomes "ps.dll".
  for (std::size_t at = text.find(demo); at != std::string::npos;
       at = text.find(demo, at + baseName.size())) {
    text.replace(at, demo.size(), baseName);
  }
  return text;
}

// These strings are compared with the captured standard output exactly, so each must match
// kelvane's text byte for byte, line ends included. The expected usage output holds the usage line
// twice.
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
constexpr std::string_view kControlCharacterRefused =
    "ERROR: Base name contains a control character!\n";
// What the stand-ins print when they run.
constexpr std::string_view kNmakeRan = "[nmake]\n";
constexpr std::string_view kRegsvr32Ran = "[regsvr32]\n";

// Would start a second command and create "pwned" if it ever reached a shell,
// with or without "touch" on the search path.
constexpr std::string_view kHostileBaseName = R"(a b"; : > pwned; touch pwned; echo "*)";

// The argument list each nmake call must carry: the makefile passed by name after -f, and nothing
// else.
const Call kNmakeCall{"-f", "kelvane.mk"};
// The two names kelvane writes. As a set, this compares with WorkEntries whatever order the
// directory lists them in.
const std::set<std::string> kBothFiles{"kelvane.mk", "kelvane.def"};

// Joins the parts in order; the tests use it to build expected output from the pieces each stage
// prints.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

// One row of the table: the setup, the words kelvane receives, and everything expected afterwards.
// name becomes the gtest test name, so it must be unique and made only of letters, digits and
// underscores.
struct RunCase {
  std::string name;
  std::vector<std::string> words;             // after the program name
  std::optional<std::string> nmakeEnding;     // absent: no nmake on the path
  std::optional<std::string> regsvr32Ending;  // absent: no regsvr32 on the path
  // An empty string means nothing is blocked. A directory at an output name makes creating that
  // file fail.
  std::string blockedName;                    // a directory of this name exists before the run
  std::string expectedOutput;
  int expectedExit;
  std::vector<Call> expectedNmakeCalls;
  std::vector<Call> expectedRegsvr32Calls;
  std::set<std::string> expectedFiles;  // files left in the directory, contents checked
};

// Shown by ctest and in failure messages in place of a byte dump.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunCase> RunCases() {
  const std::string ok = "exit 0";
  const std::vector<std::string> buildAndRegister{"Demo", "-b", "-r"};
  const std::string throughBuild = Concat({kCreatingBoth, kBuilding, kNmakeRan});
  const std::string throughRegistration = Concat({throughBuild, kRegistering, kRegsvr32Ran});
  // The exit status is 0 on success and 100 on every failure listed. Any second word starts the
  // build and any third word the registration, whatever the word says; further words are ignored.
  // A refused base name leaves no file and starts nothing.
  return {
      {"NoBaseNamePrintsUsageAndWritesNothing",
       {},
       ok,
       ok,
       "",
       std::string(kUsage),
       100,
       {},
       {},
       {}},
      {"BaseNameAloneWritesBothFilesAndRunsNothing",
       {"Demo"},
       ok,
       ok,
       "",
       std::string(kCreatingBoth),
       0,
       {},
       {},
       kBothFiles},
      {"PercentSignsInBaseNameAreWrittenAsText",
       {"50%s%d%n"},
       ok,
       ok,
       "",
       std::string(kCreatingBoth),
       0,
       {},
       {},
       kBothFiles},
      {"SecondWordBuildsWhateverItSays",
       {"Demo", "-r"},
       ok,
       ok,
       "",
       throughBuild,
       0,
       {kNmakeCall},
       {},
       kBothFiles},
      {"ThirdWordRegistersTheBuiltDll",
       buildAndRegister,
       ok,
       ok,
       "",
       Concat({throughRegistration, kRegistered}),
       0,
       {kNmakeCall},
       {{"Demops.dll"}},
       kBothFiles},
      {"FourthWordIsIgnored",
       {"Demo", "x", "y", "z"},
       ok,
       ok,
       "",
       Concat({throughRegistration, kRegistered}),
       0,
       {kNmakeCall},
       {{"Demops.dll"}},
       kBothFiles},
      {"FailedBuildStopsBeforeRegistration",
       buildAndRegister,
       "exit 2",
       ok,
       "",
       Concat({throughBuild, kMakeFailed}),
       100,
       {kNmakeCall},
       {},
       kBothFiles},
      {"BuildKilledBySignalIsAFailure",
       buildAndRegister,
       "kill -KILL $$",
       ok,
       "",
       Concat({throughBuild, kMakeFailed}),
       100,
       {kNmakeCall},
       {},
       kBothFiles},
      {"MissingNmakeIsAFailure",
       buildAndRegister,
       std::nullopt,
       ok,
       "",
       Concat({kCreatingBoth, kBuilding, kMakeFailed}),
       100,
       {},
       {},
       kBothFiles},
      {"FailedRegistration",
       buildAndRegister,
       ok,
       "exit 3",
       "",
       Concat({throughRegistration, kRegistrationFailed}),
       100,
       {kNmakeCall},
       {{"Demops.dll"}},
       kBothFiles},
      {"MissingRegsvr32IsAFailure",
       buildAndRegister,
       ok,
       std::nullopt,
       "",
       Concat({throughBuild, kRegistering, kRegistrationFailed}),
       100,
       {kNmakeCall},
       {},
       kBothFiles},
      {"EmptyBaseNameNamesTheDllPsDll",
       {"", "-b", "-r"},
       ok,
       ok,
       "",
       Concat({throughRegistration, kRegistered}),
       0,
       {kNmakeCall},
       {{"ps.dll"}},
       kBothFiles},
      {"ShellCharactersInBaseNameReachNoShell",
       {std::string(kHostileBaseName), "-b", "-r"},
       ok,
       ok,
       "",
       Concat({throughRegistration, kRegistered}),
       0,
       {kNmakeCall},
       {{std::string(kHostileBaseName) + "ps.dll"}},
       kBothFiles},
      {"UncreatableMakefileStopsTheRun",
       buildAndRegister,
       ok,
       ok,
       "kelvane.mk",
       "Creating file kelvane.mk\nError creating file 'kelvane.mk'\n",
       100,
       {},
       {},
       {}},
      {"UncreatableModuleDefinitionKeepsTheMakefile",
       buildAndRegister,
       ok,
       ok,
       "kelvane.def",
       Concat({kCreatingBoth, "Error creating file 'kelvane.def'\n"}),
       100,
       {},
       {},
       {"kelvane.mk"}},
      // A line end would put the rest of the name into the makefile as a
      // rule of its own; no control character can be part of a DLL's name.
      {"LineEndInBaseNameIsRefused",
       {"Demo\nclean:\n\t@del *.*", "-b", "-r"},
       ok,
       ok,
       "",
       std::string(kControlCharacterRefused),
       100,
       {},
       {},
       {}},
      {"CarriageReturnInBaseNameIsRefused",
       {"Demo\r", "-b"},
       ok,
       ok,
       "",
       std::string(kControlCharacterRefused),
       100,
       {},
       {},
       {}},
      {"TabInBaseNameIsRefused",
       {"De\tmo"},
       ok,
       ok,
       "",
       std::string(kControlCharacterRefused),
       100,
       {},
       {},
       {}},
      {"DeleteCharacterInBaseNameIsRefused",
       {"Demo\x7f"},
       ok,
       ok,
       "",
       std::string(kControlCharacterRefused),
       100,
       {},
       {},
       {}},
      {"EightBitBaseNameIsWrittenUnchanged",
       {"Caf\xe9"},
       ok,
       ok,
       "",
       std::string(kCreatingBoth),
       0,
       {},
       {},
       kBothFiles},
  };
}

// A parameterized fixture with no state of its own: each test builds its own sandbox.
class KelvaneRun : public testing::TestWithParam<RunCase> {};

TEST_P(KelvaneRun, OutputStatusFilesAndCommandsAreAsExpected) {
  const RunCase& c = GetParam();
  KelvaneSandbox sandbox;
  if (c.nmakeEnding) sandbox.InstallStandIn("nmake", *c.nmakeEnding);
  if (c.regsvr32Ending) sandbox.InstallStandIn("regsvr32", *c.regsvr32Ending);
  if (!c.blockedName.empty()) {
    // The directory occupies the output name, so kelvane's attempt to create a file of that name
    // fails.
    std::filesystem::create_directory(sandbox.WorkDirectory() / c.blockedName);
  }

  const KelvaneSandbox::RunResult result = sandbox.Run(c.words);

  EXPECT_EQ(result.output, c.expectedOutput);
  EXPECT_EQ(result.exitStatus, c.expectedExit);
  EXPECT_EQ(sandbox.CallsOf("nmake"), c.expectedNmakeCalls);
  EXPECT_EQ(sandbox.CallsOf("regsvr32"), c.expectedRegsvr32Calls);

  // Nothing else appears in the directory: no stray file from a command
  // that should never have run.
  std::set<std::string> expectedEntries = c.expectedFiles;
  // The blocking directory is still there after the run, so it counts among the expected entries.
  if (!c.blockedName.empty()) expectedEntries.insert(c.blockedName);
  EXPECT_EQ(sandbox.WorkEntries(), expectedEntries);

  // With no words there is no base name. expectedFiles is empty in that case, so the empty name
  // never builds a file to compare.
  const std::string baseName = c.words.empty() ? "" : c.words.front();
  for (const std::string& file : c.expectedFiles) {
    // The file name is streamed into the failure message, so a mismatch shows which of the two
    // files differs.
    EXPECT_EQ(sandbox.ReadWorkFile(file), ExpectedFile(file, baseName)) << file;
  }
  // The makefile is complete and closed before nmake reads it.
  if (!c.expectedNmakeCalls.empty()) {
    EXPECT_EQ(sandbox.MakefileSeenBy("nmake"), ExpectedFile("kelvane.mk", baseName));
  }
}

// The lambda names each instance after its row, giving names such as
// Cases/KelvaneRun.OutputStatusFilesAndCommandsAreAsExpected/FailedRegistration.
INSTANTIATE_TEST_SUITE_P(Cases, KelvaneRun, testing::ValuesIn(RunCases()),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return info.param.name;
                         });

TEST(KelvaneRerun, SecondRunLeavesExactlyItsOwnFiles) {
  KelvaneSandbox sandbox;
  ASSERT_EQ(sandbox.Run({"AMuchLongerFirstBaseName"}).exitStatus, 0);

  const KelvaneSandbox::RunResult second = sandbox.Run({"B"});

  EXPECT_EQ(second.output, kCreatingBoth);
  EXPECT_EQ(second.exitStatus, 0);
  EXPECT_EQ(sandbox.WorkEntries(), kBothFiles);
  for (const std::string& file : kBothFiles) {
    EXPECT_EQ(sandbox.ReadWorkFile(file), ExpectedFile(file, "B")) << file;
  }
}

// Reads every byte unchanged. A file that cannot be opened gives an empty optional, so a missing
// target never compares equal to kPrecious.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A link planted at each output name, pointing at a file outside the run's
// directory (in a shared sticky folder another user may plant one for root).
enum class Plant { kSymbolicLink, kDanglingSymbolicLink, kHardLink };

struct PlantCase {
  std::string name;
  Plant plant;
};

void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

class KelvanePlantedLink : public testing::TestWithParam<PlantCase> {};

TEST_P(KelvanePlantedLink, IsReplacedByTheNewFileAndItsTargetStaysUntouched) {
  namespace fs = std::filesystem;
  const Plant plant = GetParam().plant;
  constexpr std::string_view kPrecious = "another file's text\n";
  KelvaneSandbox sandbox;
  for (const std::string& file : kBothFiles) {
    const fs::path target = sandbox.OutsideDirectory() / ("target-of-" + file);
    // In the dangling case no target is created, so the link points at nothing.
    if (plant != Plant::kDanglingSymbolicLink) std::ofstream(target, std::ios::binary) << kPrecious;
    if (plant == Plant::kHardLink) {
      // A hard link shares the target's contents, so writing into the existing file in place would
      // change the target too; only giving the name a new file leaves the target untouched.
      fs::create_hard_link(target, sandbox.WorkDirectory() / file);
    } else {
      fs::create_symlink(target, sandbox.WorkDirectory() / file);
    }
  }

  const KelvaneSandbox::RunResult result = sandbox.Run({"Demo"});

  EXPECT_EQ(result.output, kCreatingBoth);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(sandbox.WorkEntries(), kBothFiles);
  for (const std::string& file : kBothFiles) {
    SCOPED_TRACE(file);
    // symlink_status does not follow links, so this fails while the name is still a symbolic link.
    // A hard link is a regular file either way, which is why the target's text is checked as well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(sandbox.WorkDirectory() / file)));
    EXPECT_EQ(sandbox.ReadWorkFile(file), ExpectedFile(file, "Demo"));
    const fs::path target = sandbox.OutsideDirectory() / ("target-of-" + file);
    if (plant == Plant::kDanglingSymbolicLink) {
      // The dangling target must still not exist: opening the link for writing with creation would
      // have made it.
      EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    } else {
      EXPECT_EQ(ReadFile(target), kPrecious);
    }
  }
}

// The three kinds of planted link, each instance named after its kind.
INSTANTIATE_TEST_SUITE_P(
    Links, KelvanePlantedLink,
    testing::Values(PlantCase{"SymbolicLink", Plant::kSymbolicLink},
                    PlantCase{"DanglingSymbolicLink", Plant::kDanglingSymbolicLink},
                    PlantCase{"HardLink", Plant::kHardLink}),
    [](const testing::TestParamInfo<PlantCase>& info) { return info.param.name; });

// The disk is full before the makefile's first byte: creating the new file
// still works, writing it does not.
struct FullDiskCase {
  std::string name;
  // When set, a normal run with this name comes first, so the full-disk run meets files of its own
  // from before.
  std::optional<std::string> earlierBaseName;  // a run before, on the disk while it had room
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

class KelvaneFullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(KelvaneFullDisk, FailsLeavingNoNewFileAndTheEarlierFilesAsTheyWere) {
  const FullDiskCase& c = GetParam();
  KelvaneSandbox sandbox;
  sandbox.InstallStandIn("nmake", "exit 0");
  sandbox.InstallStandIn("regsvr32", "exit 0");
  std::set<std::string> expectedEntries;
  if (c.earlierBaseName) {
    // This earlier run has neither -b nor -r, so it only writes the two files.
    ASSERT_EQ(sandbox.Run({*c.earlierBaseName}).exitStatus, 0);
    expectedEntries = kBothFiles;
  }

  std::string whyNot;
  const std::optional<KelvaneSandbox::RunResult> result =
      sandbox.RunOnFullDisk({"Demo", "-b", "-r"}, whyNot);
  // RunOnFullDisk returns empty, with a reason, when no namespace or tmpfs can be made; the test
  // is then skipped, not failed.
  if (!result) GTEST_SKIP() << "no full disk to test on: " << whyNot;

  EXPECT_EQ(result->output, "Creating file kelvane.mk\nERROR: Writing file 'kelvane.mk' failed!\n");
  EXPECT_EQ(result->exitStatus, 100);
  EXPECT_EQ(sandbox.CallsOf("nmake"), std::vector<Call>{});
  // After the failed write the directory must hold exactly what it held before: nothing for
  // NoEarlierFiles, and the two earlier files otherwise.
  EXPECT_EQ(sandbox.WorkEntries(), expectedEntries);
  for (const std::string& file : expectedEntries) {
    // expectedEntries is non-empty only when earlierBaseName is set, so the dereference happens
    // only then.
    EXPECT_EQ(sandbox.ReadWorkFile(file), ExpectedFile(file, *c.earlierBaseName)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KelvaneFullDisk,
                         testing::Values(FullDiskCase{"NoEarlierFiles", std::nullopt},
                                         FullDiskCase{"EarlierRunsFiles", "Earlier"}),
                         [](const testing::TestParamInfo<FullDiskCase>& info) {
                           return info.param.name;
                         });

// Writing the new file beside a read-only one and renaming it into place
// would slip past the protection: the run stops as opening it would.
TEST(KelvaneReadOnlyFile, StopsTheRunAndStaysAsItWas) {
  // Writes by root are not checked against permission bits, so under root the file would not
  // refuse a write and the test would show nothing.
  if (geteuid() == 0) GTEST_SKIP() << "root may write a read-only file";
  KelvaneSandbox sandbox;
  const std::filesystem::path makefile = sandbox.WorkDirectory() / "kelvane.mk";
  std::ofstream(makefile, std::ios::binary) << "mine\n";
  // Replaces the file's permission bits with owner read alone (0400).
  std::filesystem::permissions(makefile, std::filesystem::perms::owner_read);

  const KelvaneSandbox::RunResult result = sandbox.Run({"Demo"});

  EXPECT_EQ(result.output, "Creating file kelvane.mk\nError creating file 'kelvane.mk'\n");
  EXPECT_EQ(result.exitStatus, 100);
  // The read-only file must be neither replaced nor removed, and no new file may appear beside it.
  EXPECT_EQ(sandbox.WorkEntries(), std::set<std::string>{"kelvane.mk"});
  EXPECT_EQ(sandbox.ReadWorkFile("kelvane.mk"), "mine\n");
}

}  // namespace
