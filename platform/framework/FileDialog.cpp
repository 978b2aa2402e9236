/*
 * Asks the user for a file name: the filters are joined into Qt's form, then a test hook's answer,
 * when one is set, stands in for the modal dialog owned by the main window. A save path without a
 * suffix gets the filter's extension, whichever of the two supplied it.
 */
#include "FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "App.h"
#include "FrameWnd.h"
#include "Testing.h"

namespace platform {
namespace {

QString JoinFilters(const FileFilter& filter, const QString& allFilesName) {
  // "All Files (*.*)" means every file; Qt reads "*.*" as names with a dot only.
  QString all = allFilesName;
  all.replace("*.*", "*");
  // With the name "Veskw Files (*.atg)" and "All Files (*.*)", the result is "Veskw Files
  // (*.atg);;All Files (*)"; an empty name leaves only the all-files entry.
  return filter.name.isEmpty() ? all : filter.name + ";;" + all;
}

}  // namespace

QString PromptFileName(bool open, const QString& title, const FileFilter& filter,
                       const QString& allFilesName, const QString& proposedName) {
  const QString filters = JoinFilters(filter, allFilesName);
  QString path;
  if (const auto& answer = testing::CurrentFileDialogAnswer()) {
    path = answer({open, title, filters, proposedName});
  } else {
    QWidget* owner = App::Instance() ? App::Instance()->MainWnd() : nullptr;
    QFileDialog dialog(owner, title, QString(), filters);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!filter.extension.isEmpty()) dialog.setDefaultSuffix(filter.extension.mid(1));
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      path = dialog.selectedFiles().front();
  }
  if (!open && !path.isEmpty() && !filter.extension.isEmpty() && QFileInfo(path).suffix().isEmpty())
    path += filter.extension;
  return path;
}

}  // namespace platform
