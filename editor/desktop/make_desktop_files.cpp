// Writes the editor's desktop files into a data folder, for installing below <prefix>/share:
// the desktop entry, which starts "gravik" from the search path with the file to open (or
// none), the MIME type of *.atg files, and the program's icon in every size it is drawn at.
// Usage: make_desktop_files FOLDER

#include <QFile>
#include <cstdio>

#include "framework/DesktopIntegration.h"
#include "framework/FileAssociation.h"
#include "res/ProgramIcon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_desktop_files FOLDER\n");
    return 2;
  }
  platform::DesktopFileType type =
      platform::DesktopFileTypeOf(".atg", QStringLiteral("Gravik"), QStringLiteral("ATG grammar"));
  type.exec = QStringLiteral("gravik %f");
  type.showsProgramIcon = true;
  type.iconSizes.assign(kProgramIconSizes.begin(), kProgramIconSizes.end());
  type.renderIcon = ProgramIconPng;
  if (!platform::WriteDesktopFiles(QFile::decodeName(argv[1]), type).complete) {
    std::fprintf(stderr, "make_desktop_files: cannot write the desktop files into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
