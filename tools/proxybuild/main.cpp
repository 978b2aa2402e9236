// kelvane: prepares the build of a COM proxy/stub DLL for one interface.
//
//   kelvane <basename> [-b [-r]]
//
// Writes "kelvane.mk" and "kelvane.def" into the current directory; a second
// word (whatever it says) then runs "nmake -f kelvane.mk", and a third word
// registers <basename>ps.dll with regsvr32. A base name holding a control
// character is refused before anything is written. Each step and each failure
// is reported in one line on standard output; the exit status is 0 on success
// and 100 after the usage text or any failure.

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "ProgramRunner.h"
#include "ProxyFileRows.h"
#include "RowWriter.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 100;

void PrintUsage() {
  std::fputs("kelvane v1.0 by Halbrek\n", stdout);
  // The usage line appears twice: that is the tool's established output.
  std::fputs("\nUSAGE: kelvane.exe <filename> [-b [-r]]\n", stdout);
  std::fputs("\nUSAGE: kelvane.exe <filename> [-b [-r]]\n", stdout);
}

// No DLL can be named with a control character, and a line end would carry
// the rest of the name into the makefile as rules of its own.
bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

bool CreateFile(const char* fileName, std::span<const std::string_view> rows,
                std::string_view baseName) {
  std::printf("Creating file %s\n", fileName);
  switch (WriteRows(fileName, rows, baseName)) {
    case WriteResult::kWritten: return true;
    case WriteResult::kNotCreated:
      std::printf("Error creating file '%s'\n", fileName);
      return false;
    case WriteResult::kNotWritten:
      std::printf("ERROR: Writing file '%s' failed!\n", fileName);
      return false;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    PrintUsage();
    return kExitFailure;
  }
  // The words after the base name are only counted, never compared.
  const std::string_view baseName = argv[1];
  const bool buildRequested = argc >= 3;
  const bool registrationRequested = argc >= 4;
  if (HoldsControlCharacter(baseName)) {
    std::fputs("ERROR: Base name contains a control character!\n", stdout);
    return kExitFailure;
  }

  if (!CreateFile(kMakefileName, kMakefileRows, baseName)) return kExitFailure;
  // A makefile already written stays in place if this fails.
  if (!CreateFile(kModuleDefinitionName, kModuleDefinitionRows, baseName)) return kExitFailure;
  if (!buildRequested) return kExitSuccess;

  std::fputs("Bulding project proxy dll...\n", stdout);
  if (!RunProgram({"nmake", "-f", kMakefileName})) {
    std::fputs("ERROR: make failed!\n", stdout);
    return kExitFailure;
  }
  if (!registrationRequested) return kExitSuccess;

  // The DLL's file name is one argument however many blanks or quotes it holds.
  const std::string dllFileName = std::string(baseName) + "ps.dll";
  std::fputs("Registering proxy dll in system registry\n", stdout);
  if (!RunProgram({"regsvr32", dllFileName})) {
    std::fputs("ERROR: Registration failed!\n", stdout);
    return kExitFailure;
  }
  std::fputs("Registration Ok\n", stdout);
  return kExitSuccess;
}
