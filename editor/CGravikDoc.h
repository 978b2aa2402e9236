#pragma once
// The grammar document: it holds no text of its own; its view's edit control holds the text,
// and Serialize hands the file to that control.

#include "framework/Document.h"

class CGravikView;

class CGravikDoc : public platform::Document {
 public:
  CGravikDoc();
  ~CGravikDoc() override;

  // A new document starts with an empty text and an empty undo history.
  bool OnNewDocument() override;
  bool OnOpenDocument(const QString& path) override;
  void Serialize(platform::Archive& archive) override;

 private:
  CGravikView* GrammarView() const;
};
