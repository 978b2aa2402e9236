#include "Document.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "App.h"
#include "Archive.h"
#include "DocTemplate.h"
#include "FileDialog.h"
#include "FileError.h"
#include "FileName.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "PathWalk.h"
#include "RegularFile.h"
#include "SafeSaveFile.h"
#include "StandardIds.h"
#include "View.h"

namespace platform {
namespace {

// `leftBehind`: the lines naming the files that a failed save could not remove, or none.
void ReportFileFailure(FileErrorCause cause, const QString& path, const QString& fallback,
                       const QString& leftBehind = {}) {
  const QString own = FileErrorMessage(cause, path);
  QString text = own.isEmpty() ? fallback : own;
  if (!leftBehind.isEmpty()) text += '\n' + leftBehind;
  MessageBox(text, QMessageBox::Ok, QMessageBox::Warning);
}

// Whether the file that the path leads to is gone, read-only for everyone (no write bit at all:
// root may write it, but its mode says nobody should), or this user may not write it, asked of
// the file the walk reaches. A walk that fails otherwise (a refused link, a loop) is for the save
// to tell.
bool IsGoneOrNotWritable(const QString& path) {
  const WalkedPath walked = WalkPath(FileNameBytes(path));
  if (LeadsNowhere(walked)) return true;
  if (walked.error != 0) return false;
  if ((walked.info.st_mode & 0222) == 0) return true;
  if (::faccessat(walked.file.Get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return false;
  return errno == EACCES || errno == EROFS;
}

}  // namespace

const MessageMap<Document> Document::messageMap_ = {
    .commands =
        {
            {ids::FileSave, &Document::OnFileSave},
            {ids::FileSaveAs, &Document::OnFileSaveAs},
        },
    .updates = {},
};

Document::Document() = default;

Document::~Document() = default;

bool Document::DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) {
  return messageMap_.Dispatch(this, id, code, ui) || CmdTarget::DispatchToMap(id, code, ui);
}

void Document::SetTitle(const QString& title) {
  title_ = title;
  UpdateFrameTitles();
}

void Document::SetPathName(const QString& path, bool addToRecent) {
  path_ = AbsoluteFileName(path);
  SetTitle(DisplayFileName(BaseFileName(path_)));
  if (addToRecent && App::Instance()) App::Instance()->AddToRecentFileList(path_);
}

void Document::AddView(View* view) {
  views_.push_back(view);
  view->document_ = this;
}

void Document::RemoveView(View* view) {
  std::erase(views_, view);
  if (view->document_ == this) view->document_ = nullptr;
}

void Document::UpdateFrameTitles() const {
  for (View* view : views_)
    if (FrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle();
}

bool Document::OnNewDocument() {
  path_.clear();
  modified_ = false;
  return true;
}

bool Document::OnOpenDocument(const QString& path) {
  const QString failed = QStringLiteral("Failed to open document.");
  QString notice;
  try {
    const FileDescriptor file = OpenRegularFileForReading(path);
    Archive archive(file.Get(), path);
    Serialize(archive);
    notice = archive.LoadNotice();
  } catch (const FileException& error) {
    ReportFileFailure(error.cause, path, failed);
    return false;
  } catch (const std::bad_alloc&) {
    ReportFileFailure(FileErrorCause::None, path, failed);
    return false;
  }
  modified_ = false;
  if (!notice.isEmpty()) MessageBox(notice, QMessageBox::Ok, QMessageBox::Warning);
  return true;
}

bool Document::OnSaveDocument(const QString& path) {
  SafeSaveFile file(path);
  try {
    file.Open();
  } catch (const FileException& error) {
    ReportFileFailure(error.cause, path, QStringLiteral("Incorrect filename."));
    return false;
  }
  const QString failed = QStringLiteral("Failed to save document.");
  try {
    Archive archive(path);
    Serialize(archive);
    file.Commit(archive.StoredBytes());
    archive.Committed();
  } catch (const FileException& error) {
    // The error may be of another file than the saved one: the cache folder of a copy.
    file.Discard();
    ReportFileFailure(error.cause, error.path, failed, file.LeftBehindMessage());
    return false;
  } catch (const std::bad_alloc&) {
    file.Discard();
    ReportFileFailure(FileErrorCause::None, path, failed, file.LeftBehindMessage());
    return false;
  }
  modified_ = false;
  // The new bytes are in place; what the save could not clean up is told, once.
  if (const QString left = file.LeftBehindMessage(); !left.isEmpty())
    MessageBox(left, QMessageBox::Ok, QMessageBox::Warning);
  return true;
}

void Document::Serialize(Archive&) {}

QString Document::DisplayName() const {
  if (!path_.isEmpty()) return DisplayFileName(BaseFileName(path_));
  if (!title_.isEmpty()) return title_;
  return App::Instance() ? App::Instance()->LoadString(ids::UntitledString) : QString();
}

bool Document::SaveModified() {
  if (!IsModified()) return true;
  const auto answer =
      MessageBox(QStringLiteral("Save changes to %1?").arg(DisplayName()),
                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning);
  if (answer == QMessageBox::No) return true;
  if (answer == QMessageBox::Yes) return DoFileSave();
  return false;
}

bool Document::DoFileSave() {
  // A file that is gone, that this user may not write (its mode, a read-only mount), or that is
  // read-only for everyone (no write bit at all: root may write it, but its mode says nobody
  // should) is saved under a name the user picks. Anything else that stands in the way is told
  // by the save.
  if (path_.isEmpty()) return DoSave({});
  return DoSave(IsGoneOrNotWritable(path_) ? QString() : path_);
}

bool Document::DoSave(const QString& path, bool replace) {
  QString target = path;
  if (target.isEmpty()) {
    App* app = App::Instance();
    const FileFilter filter = template_ ? template_->Filter() : FileFilter{};
    QString proposed = path_.isEmpty() ? title_ : path_;
    if (path_.isEmpty() && !filter.extension.isEmpty() && !proposed.isEmpty() &&
        QFileInfo(proposed).suffix().isEmpty())
      proposed += filter.extension;
    target =
        PromptFileName(false, app ? app->LoadString(ids::SaveFileTitleString) : QString(), filter,
                       app ? app->LoadString(ids::AllFilterString) : QString(), proposed);
    if (target.isEmpty()) return false;
  }
  if (!OnSaveDocument(target)) return false;
  if (replace) SetPathName(target);
  return true;
}

void Document::OnFileSave() { DoFileSave(); }

void Document::OnFileSaveAs() { DoSave({}); }

}  // namespace platform
