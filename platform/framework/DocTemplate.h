#pragma once
// The single-document template: it makes the one document, the main frame and its view the
// first time a document is opened or created, and reuses all three for every later one.

#include <QString>
#include <functional>
#include <memory>

#include "FileDialog.h"
#include "Resources.h"

namespace platform {

class Document;
class FrameWnd;
class View;

class SingleDocTemplate {
 public:
  using DocumentFactory = std::function<std::unique_ptr<Document>()>;
  using FrameFactory = std::function<std::unique_ptr<FrameWnd>()>;
  using ViewFactory = std::function<View*()>;

  // The resource id names the template string ("title\ndocName\ntypeName\nfilterName\n
  // filterExt\n...") and the frame's menu, accelerators, icon and title.
  SingleDocTemplate(ResourceId id, DocumentFactory document, FrameFactory frame, ViewFactory view);
  ~SingleDocTemplate();

  ResourceId Id() const { return id_; }
  Document* GetDocument() const { return document_.get(); }
  FileFilter Filter() const;
  // One field of the template string (0 = the frame's title).
  QString Field(int index) const;

  // With an empty path a new untitled document, else the file; the save question comes
  // first for a document that exists. Returns the document, or nullptr when it failed or
  // was cancelled; a failure leaves the document as it was.
  Document* OpenDocumentFile(const QString& path, bool makeVisible = true);

  // Makes the view that the frame shows for the document.
  View* CreateView() const { return viewFactory_(); }

 private:
  bool CreateFirstDocument();
  void SetDefaultTitle();

  ResourceId id_;
  DocumentFactory documentFactory_;
  FrameFactory frameFactory_;
  ViewFactory viewFactory_;
  std::unique_ptr<Document> document_;
};

}  // namespace platform
