#include "CVeskEditCtrl.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QMessageBox>
#include <iterator>
#include <new>
#include <ostream>
#include <string_view>

#include "TokenSpellings.h"

namespace {
constexpr platform::ColorRef kCommentColor = 0x006E00;
constexpr platform::ColorRef kKeywordColor = 0xAA0078;

// In the order in which they are added to the colour table.
constexpr const char* kKeywords[] = {"COMPILER",    "CHARACTERS", "TOKENS", "IGNORECASE", "PRAGMAS",
                                     "COMMENTS",    "FROM",       "TO",     "NESTED",     "IGNORE",
                                     "PRODUCTIONS", "ANY",        "SYNC",   "WEAK",       "END",
                                     "IF",          "CONTEXT"};

// Every keyword of the reader's token table, each once, and nothing else.
constexpr bool ColoursEveryKeywordOnce() {
  if (std::size(kKeywords) != std::size(TokenKind::kKeywords)) return false;
  for (const char* keyword : kKeywords) {
    if (!TokenKind::IsKeyword(keyword)) return false;
    int seen = 0;
    for (const char* other : kKeywords) seen += std::string_view(keyword) == other ? 1 : 0;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(ColoursEveryKeywordOnce());

}  // namespace

CVeskEditCtrl::CVeskEditCtrl(QWidget* parent) : EditCtrl(parent) {
  AddColorBlock("//", "", false, kCommentColor, platform::kDefaultColor, false);
  AddColorBlock("/*", "*/", true, kCommentColor, platform::kDefaultColor, false);
  for (const char* keyword : kKeywords)
    AddKeywordColor(keyword, kKeywordColor, platform::kDefaultColor, true);
  spansRevision_ = toldRevision_ = Model().Revision();
  connect(&Model(), &platform::EditModel::stepCompleted, this,
          [this] { viewport()->update(TextRect()); });
  // Every change but a load, which replaces the text without one: the revision tells of that,
  // and the next re-parse then reads the whole text.
  connect(&Model(), &platform::EditModel::textChanged, this,
          [this](const platform::TextChange& change) {
            if (Model().Revision() != toldRevision_ + 1) parse_.Forget();
            toldRevision_ = Model().Revision();
            const auto count = static_cast<int32_t>(change.bytes.size());
            if (change.kind == platform::TextChange::Kind::Insertion) {
              parse_.Inserted(change.offset, count);
            } else {
              parse_.Erased(change.offset, count);
            }
          });
}

CVeskEditCtrl::~CVeskEditCtrl() = default;

// The spans go stale with the change; they are made again once, when next read.
void CVeskEditCtrl::NotifyTextChanged(int offset, const std::string& text, bool inserted) {
  EditCtrl::NotifyTextChanged(offset, text, inserted);
  SetLineNumberMargin(true, 5 * DecimalDigits(LastRowIndex() + 1));
}

const std::vector<SYNTOBJ>& CVeskEditCtrl::SyntaxSpans() {
  EnsureSpansCurrent();
  return m_lstSyntObj;
}

void CVeskEditCtrl::EnsureSpansCurrent() {
  if (spansRevision_ == Model().Revision()) return;
  spansRevision_ = Model().Revision();
  Reparse();
}

// The text is scanned and parsed again from before the changes on. The editor shows none of
// the reader's error lines, so they go to a stream without a buffer, which drops whatever is
// written to it.
void CVeskEditCtrl::Reparse() {
  ++reparses_;
  try {
    if (toldRevision_ != Model().Revision()) parse_.Forget();
    toldRevision_ = Model().Revision();
    const int32_t length = GetTextLength();
    std::ostream discarded(nullptr);
    // Only the bytes from where the parse begins on are made contiguous: the gap of the text's
    // buffer, which lies at the last change, moves by about the distance from there to it.
    parse_.Parse(
        m_lstSyntObj, length,
        [this, length](int32_t offset) { return Buffer().RangeView(offset, length - offset); },
        discarded);
    IndexSpans();
  } catch (const std::bad_alloc&) {
    // The change itself has happened; the text shows no span colours until the next
    // successful re-parse.
    m_lstSyntObj.clear();
    minStartFrom_.clear();
    parse_.Forget();
    // The re-parse may run inside a painting, where no dialog may open: the message follows
    // once the painting is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
          QMessageBox::critical(this, QApplication::applicationName(), tr("Out of memory."));
        },
        Qt::QueuedConnection);
  }
}

// The first painting after a paste already shows the new spans, as after every edit. A paste
// that changes nothing (no text on the clipboard, or only bytes that the insertion filter
// drops) still counts as a change: the control and its owner are told of it.
bool CVeskEditCtrl::PasteClipboardText(int position) {
  const std::uint64_t revisionBefore = Model().Revision();
  const bool pasted = EditCtrl::PasteClipboardText(position);
  if (Model().Revision() == revisionBefore) {
    SetTextModified();
    NotifyTextChanged(CaretOffset(), std::string(), false);
  }
  return pasted;
}

void CVeskEditCtrl::PaintTextArea(platform::PaintDC& dc) {
  // Before the painting takes its view of the text, which a re-parse would move.
  EnsureSpansCurrent();
  EditCtrl::PaintTextArea(dc);
}

void CVeskEditCtrl::IndexSpans() {
  minStartFrom_.resize(m_lstSyntObj.size());
  int32_t minStart = INT32_MAX;
  for (size_t i = m_lstSyntObj.size(); i-- > 0;) {
    minStart = std::min(minStart, m_lstSyntObj[i].nStart);
    minStartFrom_[i] = minStart;
  }
}

// The spans that overlap first..last, in list order. A span is appended when the parser reaches
// the token after it, so the ends of the spans never decrease along the list: the first span
// that can overlap is found by binary search, and the walk stops where no later span starts
// at or before `last`. A repaint so costs what the painted range holds, however many spans
// the whole text has.
void CVeskEditCtrl::AppendColorAreas(std::vector<platform::ColorArea>& areas, int first, int last) {
  const platform::ColorRef back = EditBackColor;
  const auto from =
      std::partition_point(m_lstSyntObj.begin(), m_lstSyntObj.end(),
                           [first](const SYNTOBJ& span) { return span.nEnd < first; });
  for (auto i = static_cast<size_t>(from - m_lstSyntObj.begin());
       i < m_lstSyntObj.size() && minStartFrom_[i] <= last; ++i) {
    const SYNTOBJ& span = m_lstSyntObj[i];
    if (span.nStart <= last && span.nEnd >= span.nStart)
      areas.push_back(platform::ColorArea{span.nStart, span.nEnd, span.clrText, back});
  }
}
