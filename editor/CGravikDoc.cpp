#include "CGravikDoc.h"

#include "CGravikView.h"
#include "kit/EditCtrl.h"

CGravikDoc::CGravikDoc() = default;

CGravikDoc::~CGravikDoc() = default;

CGravikView* CGravikDoc::GrammarView() const { return dynamic_cast<CGravikView*>(GetFirstView()); }

bool CGravikDoc::OnNewDocument() {
  // Emptied first, so that the base's clearing of the flag comes after the control's change
  // notice: never the previous document's text under the new name.
  // Like a control whose text has never changed, an untouched new document shows no
  // line-number margin: it comes back with the first change.
  if (CGravikView* view = GrammarView(); view && view->EditControl()) {
    view->EditControl()->SetText({});
    view->EditControl()->SetLineNumberMargin(false);
  }
  return platform::Document::OnNewDocument();
}

bool CGravikDoc::OnOpenDocument(const QString& path) {
  return platform::Document::OnOpenDocument(path);
}

void CGravikDoc::Serialize(platform::Archive& archive) {
  if (CGravikView* view = GrammarView()) view->SerializeText(archive);
}
