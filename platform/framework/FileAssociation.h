#pragma once
// The pieces of a file association: the program's path and folder, and the three default
// values the program writes under the classes root for its extension (see Registry.h):
//
//   ".atg"                        "atgfile"
//   "atgfile\\DefaultIcon"        "\"<program path>\",-<icon id>"
//   "atgfile\\shell\\open\\command" "\"<program path>\"  \"%1\" \"<program folder>\""
//
// The program writes those keys itself and then hands what the store holds to the desktop.
// Paths are bytes in the file system's encoding, as the store keeps them.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopIntegration.h"

namespace platform {

// The running program's file, with no limit on its length.
std::string ProgramPath();

// The folder of a path: the file name and the slash before it dropped, the root keeping its
// slash ("/usr/bin/gravik" gives "/usr/bin", "/gravik" gives "/"); empty for a bare name.
std::string ProgramFolder(std::string_view path);

// The file type's name for an extension: the extension without its dot, followed by "file".
std::string FileTypeName(std::string_view extension);

// The DefaultIcon value: the program quoted, a comma, a minus sign and the resource id of one
// of the program's icon groups (the editor names its main icon, 128).
std::string DefaultIconValue(std::string_view programPath, int iconId);

// The open command: the program quoted, two blanks, "%1" quoted (the file), one blank and the
// program's folder quoted.
std::string OpenCommandValue(std::string_view programPath, std::string_view programFolder);

// The desktop's file type of the program for the extension (".atg"): named after the program
// in lower case ("gravik"), the MIME type text/x-<extension>, the comment; no Exec value, no
// icon.
DesktopFileType DesktopFileTypeOf(std::string_view extension, const QString& applicationName,
                                  const QString& typeComment);

// Gives the association of the extension (".atg") that the classes root holds its effect on
// the desktop: the MIME type text/x-<extension> with the comment, when the extension's key
// names a file type; a desktop entry running the program of that type's open command with the
// file as its only argument (or none), when the command is there; the program's icon on files
// of the type when the type has a DefaultIcon; the icon in the given sizes. Fails silently.
void ApplyClassesRootToDesktop(std::string_view extension, const QString& applicationName,
                               const QString& typeComment, const std::vector<int>& iconSizes,
                               const IconRenderer& renderIcon);

// Takes the association of the extension off the desktop: the files that
// ApplyClassesRootToDesktop writes for it under the application's name. Fails silently.
void RemoveAssociationFromDesktop(std::string_view extension, const QString& applicationName,
                                  const std::vector<int>& iconSizes);

}  // namespace platform
