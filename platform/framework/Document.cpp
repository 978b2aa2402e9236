#include "Document.h"

#include <fcntl.h>
#include <sys/stat.h>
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
#include "RegularFile.h"
#include "SafeSaveFile.h"
#include "StandardIds.h"
#include "View.h"

namespace platform {
namespace {

void ReportFileFailure(FileErrorCause cause, const QString& path, const QString& fallback) {
  const QString own = FileErrorMessage(cause, path);
  MessageBox(own.isEmpty() ? fallback : own, QMessageBox::Ok, QMessageBox::Warning);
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
    ReportFileFailure(error.cause, path, failed);
    return false;
  } catch (const std::bad_alloc&) {
    ReportFileFailure(FileErrorCause::None, path, failed);
    return false;
  }
  modified_ = false;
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
  const QByteArray name = FileNameBytes(path_);
  struct stat info {};
  if (::stat(name.constData(), &info) == 0 && (info.st_mode & 0222) == 0) return DoSave({});
  const bool writable = ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ||
                        (errno != ENOENT && errno != EACCES && errno != EROFS);
  return DoSave(writable ? path_ : QString());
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
