#pragma once
// The grammar edit control: the kit's edit control with the grammar language's fixed colours
// (two comment forms, 17 keywords) and, after every edit of the text, a re-parse whose colour
// spans are painted over those colours.
//
// The re-parse waits for the edit to be complete: an edit may make many changes (indenting 200
// rows makes 200), and each would cost a parse. The spans belong to a revision of the model;
// whoever reads them (the painting, SyntaxSpans) re-reads the text first when it has changed
// since. So every painting shows the spans of the text as it is, and keystrokes that arrive
// together share one re-parse. The re-parse reads only the part of the text that the changes
// since the last one can reach (ResumableParse), and yields exactly the spans of a whole-text
// parse. When an edit completes, the whole visible text area is repainted, since the new spans
// may colour any row, not only the edited one.

#include <cstdint>
#include <string>
#include <vector>

#include "ResumableParse.h"
#include "SyntObj.h"
#include "kit/EditCtrl.h"

class CVeskEditCtrl : public platform::EditCtrl {
  Q_OBJECT

 public:
  explicit CVeskEditCtrl(QWidget* parent = nullptr);
  ~CVeskEditCtrl() override;

  void NotifyTextChanged(int offset, const std::string& text, bool inserted) override;
  bool PasteClipboardText(int position = -1) override;
  // The kit's painting, with the spans of the text as it now is.
  void PaintTextArea(platform::PaintDC& dc) override;

  // The spans of the text as it now is, in the reader's order (inner spans before outer ones).
  const std::vector<SYNTOBJ>& SyntaxSpans();
  // How often the text has been re-read so far, in whole or in part.
  int ReparseCount() const { return reparses_; }

 protected:
  // The spans that overlap the painted range, in list order, after the comment areas.
  void AppendColorAreas(std::vector<platform::ColorArea>& areas, int first, int last) override;

 private:
  // Re-reads the text when it has changed since the spans were made.
  void EnsureSpansCurrent();
  void Reparse();
  void IndexSpans();

  std::vector<SYNTOBJ> m_lstSyntObj;
  // The parse that made the spans, told of every change of the text since.
  ResumableParse parse_;
  // The revision of the last change told to it.
  std::uint64_t toldRevision_ = 0;
  // For each span, the smallest nStart of it and all spans after it in the list; lets the
  // painting stop where no later span can reach back into the painted range.
  std::vector<int32_t> minStartFrom_;
  // The model's revision whose text the spans belong to; the empty text's at first.
  std::uint64_t spansRevision_ = 0;
  int reparses_ = 0;
};
