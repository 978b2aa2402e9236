#include "res/Version.h"

const VersionInfo& GravikVersion() {
  // "editof" is the description's historic spelling; it is kept as the program has always
  // shown it.
  static constexpr VersionInfo version{
      .fileVersion = {1, 1, 2, 0},
      .productVersion = {1, 1, 2, 0},
      .fileDescription = "Gravik - editof for ATG files",
      .fileVersionText = "1, 1, 2, 0",
      .internalName = "Gravik",
      .legalCopyright = "Copyright (C) 2026",
      .originalFilename = "Gravik.EXE",
      .productName = "Gravik Application",
      .productVersionText = "1, 1, 2, 0",
  };
  return version;
}
