/*
 * Creates the single document and the main frame on first use and reuses them afterwards.
 * OpenDocumentFile either builds them through CreateFirstDocument, which hands the frame to the
 * application as its main window, or first asks the existing document to save its changes. It then
 * starts a new untitled document or reads the file, and finishes with the frame's
 * InitialUpdateFrame.
 */
#include "DocTemplate.h"

#include "App.h"
#include "Document.h"
#include "FrameWnd.h"
#include "MessageBox.h"
#include "StandardIds.h"
#include "View.h"

namespace platform {

SingleDocTemplate::SingleDocTemplate(ResourceId id, DocumentFactory document, FrameFactory frame,
                                     ViewFactory view)
    : id_(id), documentFactory_(std::move(document)), frameFactory_(std::move(frame)),
      viewFactory_(std::move(view)) {}

SingleDocTemplate::~SingleDocTemplate() = default;

QString SingleDocTemplate::Field(int index) const {
  const App* app = App::Instance();
  // Fields are separated by newlines; an index past the last field, or no application, gives an
  // empty string.
  return app ? app->LoadString(id_).split('\n').value(index) : QString();
}

FileFilter SingleDocTemplate::Filter() const { return {Field(3), Field(4)}; }

bool SingleDocTemplate::CreateFirstDocument() {
  document_ = documentFactory_();
  document_->template_ = this;
  std::unique_ptr<FrameWnd> frame = frameFactory_();
  // When the frame fails to load, both the frame and the new document are dropped, so the next
  // open starts from scratch.
  if (!frame->LoadFrame(id_, this, document_.get())) {
    frame.reset();
    document_.reset();
    MessageBox(QStringLiteral("Failed to create empty document."), QMessageBox::Ok,
               QMessageBox::Warning);
    return false;
  }
  App::Instance()->SetMainWnd(std::move(frame));
  return true;
}

void SingleDocTemplate::SetDefaultTitle() {
  QString title = Field(1);
  if (title.isEmpty()) title = App::Instance()->LoadString(ids::UntitledString);
  document_->SetTitle(title);
}

Document* SingleDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
  const bool created = !document_;
  if (created) {
    if (!CreateFirstDocument()) return nullptr;
  } else if (!document_->SaveModified()) {
    return nullptr;
  }
  FrameWnd* frame = App::Instance()->MainWnd();
  if (path.isEmpty()) {
    const QString oldTitle = document_->GetTitle();
    SetDefaultTitle();
    // A refused new document gets its previous title back.
    if (!document_->OnNewDocument()) {
      document_->SetTitle(oldTitle);
      return nullptr;
    }
  } else {
    // The flag is down while the file is read; a failed open puts it back, so the document
    // stays exactly as it was.
    const bool wasModified = document_->IsModified();
    document_->SetModifiedFlag(false);
    if (!document_->OnOpenDocument(path)) {
      document_->SetModifiedFlag(wasModified);
      if (created) {
        // Nothing to go back to: the program starts with nothing open and ends.
        App::Instance()->SetMainWnd(nullptr);
        document_.reset();
      }
      return nullptr;
    }
    document_->SetPathName(path);
  }
  frame->InitialUpdateFrame(document_.get(), makeVisible);
  return document_.get();
}

}  // namespace platform
