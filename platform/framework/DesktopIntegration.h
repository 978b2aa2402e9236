#pragma once
// A file type on the freedesktop desktop, for the user alone: a shared-MIME-info package that
// names the type by its extension, a desktop entry that opens files of that type with the
// program, and the program's icon in the hicolor theme, all under the user's data folder.
// Afterwards the desktop's own tools rebuild its caches, started detached so that nobody waits
// for them. Nothing here reports a failure: whatever cannot be written is left out. The same
// files, with a plain command, are made at build time for installing.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "SmallFiles.h"

namespace platform {

// The program's icon as a PNG image of size x size pixels; empty when it cannot be made.
using IconRenderer = std::function<QByteArray(int size)>;

struct DesktopFileType {
  QString applicationId;    // "gravik": names the desktop entry, the MIME package and the icon
  QString applicationName;  // "Gravik": the name the desktop shows for the program
  QString extension;        // "atg", without its dot
  QString mimeType;         // "text/x-atg", declared as a kind of text/plain
  QString comment;          // "ATG grammar": the type's name for people
  QString exec;             // the entry's Exec value (words from DesktopExecWord, field codes
                            // such as %f as they are); empty: no desktop entry
  bool showsProgramIcon = false;  // files of the type show the program's icon
  std::vector<int> iconSizes;     // the sizes of the icon files, in pixels
  IconRenderer renderIcon;        // may be empty: no icon files
};

// What writing the files did.
struct DesktopFilesUpdate {
  FileUpdate mimePackage = FileUpdate::Failed;
  FileUpdate desktopEntry = FileUpdate::Failed;  // Unchanged when the type has no Exec value
  bool complete = false;                         // every file, icons included, is in place
};

// Writes the type's files below the data folder, in the layout of the freedesktop data
// folders: mime/packages/<id>-<extension>.xml, applications/<id>.desktop and
// icons/hicolor/<size>x<size>/apps/<id>.png; each file only when its contents change.
DesktopFilesUpdate WriteDesktopFiles(const QString& dataFolder, const DesktopFileType& type);

// Writes the type's files below the user's data folder and starts update-mime-database and
// update-desktop-database where installed when their input changed or their cache is missing.
// Returns the names of the tools it started.
QStringList InstallDesktopFileType(const DesktopFileType& type);

// Removes the files that InstallDesktopFileType writes for the type and starts the tools that
// rebuild the caches of what changed. Returns the names of the tools it started.
QStringList RemoveDesktopFileType(const DesktopFileType& type);

// One argument of an Exec value, as it stands in the desktop entry file: quoted in double
// quotes with ", `, $ and \ escaped, % doubled, then escaped as a string value (so a literal
// backslash becomes four of them).
QString DesktopExecWord(const QString& argument);

}  // namespace platform
