#pragma once
// A file type on the freedesktop desktop, for the user alone: a shared-MIME-info package that
// names the type by its extension, a desktop entry that opens files of that type with the
// program, and the program's icon in the hicolor theme, all under the user's data folder.
// Afterwards the desktop's own tools rebuild its caches, started detached so that nobody waits
// for them. Nothing here reports a failure: whatever cannot be written is left out.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Writes the program's icon as a PNG file of size x size pixels; false when it cannot.
using IconWriter = std::function<bool(const QString& pngPath, int size)>;

struct DesktopFileType {
  QString applicationId;    // "gravik": names the desktop entry, the MIME package and the icon
  QString applicationName;  // "Gravik": the name the desktop shows for the program
  QString extension;        // "atg", without its dot
  QString mimeType;         // "text/x-atg", declared as a kind of text/plain
  QString comment;          // "ATG grammar": the type's name for people
  QString exec;             // the entry's Exec value (words from DesktopExecWord, field codes
                            // such as %f as they are); empty: no desktop entry
  bool showsProgramIcon = false;  // files of the type show the program's icon
  IconWriter writeIcon;           // may be empty: no icon files
};

// The sizes of the icon files, in pixels.
inline constexpr int kDesktopIconSizes[] = {16, 32, 48};

// Writes what the type needs, each file only when its contents change, and starts
// update-mime-database and update-desktop-database where installed when their input changed
// or their cache is missing. Returns the names of the tools it started.
QStringList InstallDesktopFileType(const DesktopFileType& type);

// Removes the files that InstallDesktopFileType writes for the type and starts the tools that
// rebuild the caches of what changed. Returns the names of the tools it started.
QStringList RemoveDesktopFileType(const DesktopFileType& type);

// One argument of an Exec value, as it stands in the desktop entry file: quoted in double
// quotes with ", `, $ and \ escaped, % doubled, then escaped as a string value (so a literal
// backslash becomes four of them).
QString DesktopExecWord(const QString& argument);

}  // namespace platform
