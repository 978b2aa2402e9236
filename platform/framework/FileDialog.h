#pragma once
// The open and save-as file dialogs of the document machinery.

#include <QString>

namespace platform {

struct FileFilter {
  QString name;       // "Veskw Files (*.atg)"
  QString extension;  // ".atg", the default extension of saved files
};

// Returns the chosen path, or an empty string when the user cancelled. A save dialog adds
// the filter's extension to a name that has none.
QString PromptFileName(bool open, const QString& title, const FileFilter& filter,
                       const QString& allFilesName, const QString& proposedName = {});

}  // namespace platform
