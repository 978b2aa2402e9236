#pragma once
// The program's version block: the numbers and texts a file manager or the about box shows.

#include <array>

struct VersionInfo {
  std::array<int, 4> fileVersion;  // major, minor, release, build
  std::array<int, 4> productVersion;
  // The texts, in the block's order.
  const char* fileDescription;
  const char* fileVersionText;
  const char* internalName;
  const char* legalCopyright;
  const char* originalFilename;
  const char* productName;
  const char* productVersionText;
};

const VersionInfo& GravikVersion();
