#include "CVeskEditCtrl.h"

#include <algorithm>
#include <climits>

#include <QApplication>
#include <QMessageBox>
#include <iterator>
#include <new>
#include <ostream>
#include <string_view>

#include "Parser.h"
#include "Scanner.h"
#include "TokenSpellings.h"

namespace {
constexpr platform::ColorRef kCommentColor = 0x006E00;
constexpr platform::ColorRef kKeywordColor = 0xAA0078;

// In the order in which they are added to the colour table.
constexpr const char* kKeywords[] = {
    "COMPILER", "CHARACTERS", "TOKENS", "IGNORECASE", "PRAGMAS", "COMMENTS",
    "FROM",     "TO",         "NESTED", "IGNORE",     "PRODUCTIONS", "ANY",
    "SYNC",     "WEAK",       "END",    "IF",         "CONTEXT"};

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
  spansRevision_ = Model().Revision();
  connect(&Model(), &platform::EditModel::stepCompleted, this,
          [this] { viewport()->update(TextRect()); });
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

// The whole text is scanned and parsed again. The editor shows none of the reader's error
// lines, so they go to a stream without a buffer, which drops whatever is written to it.
void CVeskEditCtrl::Reparse() {
  ++reparses_;
  m_lstSyntObj.clear();
  try {
    const std::string_view text = TextView();
    std::ostream discarded(nullptr);
    Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int32_t>(text.size()), discarded);
    Parser parser(&scanner, discarded);
    // The parser appends into the list's own storage, emptied above, so a keystroke does not
    // grow a new array of tens of thousands of spans.
    parser.spans.swap(m_lstSyntObj);
    parser.Parse();
    m_lstSyntObj.swap(parser.spans);
    IndexSpans();
  } catch (const std::bad_alloc&) {
    // The change itself has happened; the text shows no span colours until the next
    // successful re-parse.
    m_lstSyntObj.clear();
    minStartFrom_.clear();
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
void CVeskEditCtrl::AppendColorAreas(std::vector<platform::ColorArea>& areas, int first,
                                     int last) {
  const platform::ColorRef back = EditBackColor;
  const auto from = std::partition_point(m_lstSyntObj.begin(), m_lstSyntObj.end(),
                                         [first](const SYNTOBJ& span) { return span.nEnd < first; });
  for (auto i = static_cast<size_t>(from - m_lstSyntObj.begin());
       i < m_lstSyntObj.size() && minStartFrom_[i] <= last; ++i) {
    const SYNTOBJ& span = m_lstSyntObj[i];
    if (span.nStart <= last && span.nEnd >= span.nStart)
      areas.push_back(platform::ColorArea{span.nStart, span.nEnd, span.clrText, back});
  }
}
