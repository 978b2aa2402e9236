#pragma once
// The grammar edit control: the kit's edit control with the grammar language's fixed colours
// (two comment forms, 17 keywords) and, after every change of the text, a whole-text re-parse
// whose colour spans are painted over those colours.

#include <string>
#include <vector>

#include "SyntObj.h"
#include "kit/EditCtrl.h"

class CVeskEditCtrl : public platform::EditCtrl {
  Q_OBJECT

 public:
  explicit CVeskEditCtrl(QWidget* parent = nullptr);
  ~CVeskEditCtrl() override;

  void NotifyTextChanged(int offset, const std::string& text, bool inserted) override;
  bool PasteClipboardText(int position = -1) override;

  // The spans of the last re-parse, in the reader's order (inner spans before outer ones).
  const std::vector<SYNTOBJ>& SyntaxSpans() const { return m_lstSyntObj; }

 protected:
  // The spans that overlap the painted range, in list order, after the comment areas.
  void AppendColorAreas(std::vector<platform::ColorArea>& areas, int first, int last) override;

 private:
  void Reparse();
  void IndexSpans();

  std::vector<SYNTOBJ> m_lstSyntObj;
  // For each span, the smallest nStart of it and all spans after it in the list; lets the
  // painting stop where no later span can reach back into the painted range.
  std::vector<int32_t> minStartFrom_;
  // Runs of NotifyTextChanged so far, so that the paste can tell whether the kit's paste
  // changed the text.
  int textChanges_ = 0;
};
