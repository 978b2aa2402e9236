#include "CVeskEditCtrl.h"

#include <QApplication>
#include <QMessageBox>
#include <new>

#include "Parser.h"
#include "Scanner.h"

namespace {
constexpr platform::ColorRef kCommentColor = 0x006E00;
constexpr platform::ColorRef kKeywordColor = 0xAA0078;

constexpr const char* kKeywords[] = {
    "COMPILER", "CHARACTERS", "TOKENS", "IGNORECASE", "PRAGMAS", "COMMENTS",
    "FROM",     "TO",         "NESTED", "IGNORE",     "PRODUCTIONS", "ANY",
    "SYNC",     "WEAK",       "END",    "IF",         "CONTEXT"};

// Decimal digits of n (n >= 1).
int DigitCount(int n) {
  int digits = 1;
  for (int q = n / 10; q != 0; q /= 10) ++digits;
  return digits;
}
}  // namespace

CVeskEditCtrl::CVeskEditCtrl(QWidget* parent) : EditCtrl(parent) {
  AddColorBlock("//", "", false, kCommentColor, platform::kDefaultColor, false);
  AddColorBlock("/*", "*/", true, kCommentColor, platform::kDefaultColor, false);
  for (const char* keyword : kKeywords)
    AddKeywordColor(keyword, kKeywordColor, platform::kDefaultColor, true);
}

CVeskEditCtrl::~CVeskEditCtrl() = default;

void CVeskEditCtrl::NotifyTextChanged(int offset, const std::string& text, bool inserted) {
  ++textChanges_;
  EditCtrl::NotifyTextChanged(offset, text, inserted);
  SetLineNumberMargin(true, 5 * DigitCount(LastRowIndex() + 1));
  Reparse();
}

// The whole text is scanned and parsed again; the reader's error lines go to standard output,
// which the editor does not show.
void CVeskEditCtrl::Reparse() {
  m_lstSyntObj.clear();
  try {
    const std::string_view text = TextView();
    Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int32_t>(text.size()));
    Parser parser(&scanner);
    parser.Parse();
    m_lstSyntObj = std::move(parser.spans);
  } catch (const std::bad_alloc&) {
    // The change itself has happened; the text shows no span colours until the next
    // successful re-parse.
    m_lstSyntObj.clear();
    QMessageBox::critical(this, QApplication::applicationName(), tr("Out of memory."));
  }
}

// The kit's paste re-parses after it changed the text and before anything is painted, so the
// first painting already shows the new spans. A paste that changes nothing (no text on the
// clipboard, or only bytes that the insertion filter drops) still counts as a change: the
// control and its owner are told of it, and the text is parsed again.
bool CVeskEditCtrl::PasteClipboardText(int position) {
  const int changesBefore = textChanges_;
  const bool pasted = EditCtrl::PasteClipboardText(position);
  if (textChanges_ == changesBefore) {
    SetTextModified();
    NotifyTextChanged(CaretOffset(), std::string(), false);
  }
  return pasted;
}

void CVeskEditCtrl::AppendColorAreas(std::vector<platform::ColorArea>& areas, int first,
                                     int last) {
  const platform::ColorRef back = EditBackColor;
  for (const SYNTOBJ& span : m_lstSyntObj) {
    if (span.nStart <= last && span.nEnd >= first && span.nEnd >= span.nStart)
      areas.push_back(platform::ColorArea{span.nStart, span.nEnd, span.clrText, back});
  }
}
