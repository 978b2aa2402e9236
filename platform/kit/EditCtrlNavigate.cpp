// Row markers (bookmarks), going to a line, and finding text.

#include <array>

#include "EditCtrl.h"
#include "draw/CodePage.h"

namespace platform {

// Out-of-range rows are refused. The redraw covers only the side-bar strip of that row.
bool EditCtrl::ToggleRowMarker(int row, int type, bool redraw, int priority) {
  if (row < 0 || row > text_.LastRowIndex()) return false;
  const bool marked = model_.ToggleMarker(row, type, priority);
  if (redraw) viewport()->update(QRect(0, RowTopY(row), SideBarWidth, lineHeight_));
  return marked;
}

bool EditCtrl::GoToAdjacentMarker(int type, bool forward) {
  const std::optional<int> row = model_.Markers().Adjacent(type, CaretRow(), forward);
  // The marker can lie beyond the text after rows are deleted.
  if (!row || *row > text_.LastRowIndex()) return false;
  MoveCaretToOffset(text_.RowStartOffset(*row));
  // This clears the remembered x, so later vertical moves take their column from the new caret.
  preferredX_ = -1;
  return true;
}

bool EditCtrl::JumpToLine(int line) {
  // Line numbers are 1-based, while rows are 0-based.
  if (line < 1 || line > text_.LastRowIndex() + 1) return false;
  MoveCaretToOffset(text_.RowStartOffset(line - 1));
  preferredX_ = -1;
  return true;
}

namespace {

// Each byte's lower-case byte in the code page, so that Cyrillic letters match in either case.
const std::array<unsigned char, 256>& LowerCaseBytes() {
  // The table is built once. A byte whose lower-case form has no byte in the code page maps to
  // itself.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> lower{};
    for (int byte = 0; byte < 256; ++byte) {
      lower[byte] = static_cast<unsigned char>(byte);
      const QChar character = codepage::ToUnicode(static_cast<unsigned char>(byte));
      if (const auto folded = codepage::FromUnicode(character.toLower().unicode())) {
        lower[byte] = *folded;
      }
    }
    return lower;
  }();
  return table;
}

bool MatchesAt(std::string_view text, std::size_t at, std::string_view what, bool matchCase) {
  if (matchCase) return text.compare(at, what.size(), what) == 0;
  const auto& lower = LowerCaseBytes();
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (lower[static_cast<unsigned char>(text[at + i])] !=
        lower[static_cast<unsigned char>(what[i])]) {
      return false;
    }
  }
  return true;
}

bool IsWholeWordAt(std::string_view text, std::size_t at, std::size_t length) {
  // The match must be bounded by the text's ends or by word delimiters on both sides.
  const bool startsWord = at == 0 || IsWordDelimiter(text[at - 1]);
  const bool endsWord = at + length == text.size() || IsWordDelimiter(text[at + length]);
  return startsWord && endsWord;
}

}  // namespace

bool EditCtrl::FindText(std::string_view what, bool down, bool matchCase, bool wholeWord) {
  // This also keeps lastStart from wrapping below zero.
  if (what.empty() || what.size() > static_cast<std::size_t>(text_.Length())) return false;
  const std::string_view text = text_.View();
  const std::size_t lastStart = text.size() - what.size();
  const auto matches = [&](std::size_t at) {
    return MatchesAt(text, at, what, matchCase) &&
           (!wholeWord || IsWholeWordAt(text, at, what.size()));
  };
  const int selFrom = HasSelection() ? std::min(selStart_, selEnd_) : caret_;
  const int selTo = HasSelection() ? std::max(selStart_, selEnd_) : caret_;

  std::optional<std::size_t> found;
  if (down) {
    // From the selection's end to the end of the text, then from the top.
    for (std::size_t at = selTo; at <= lastStart && !found; ++at) {
      if (matches(at)) found = at;
    }
    for (std::size_t at = 0; at < static_cast<std::size_t>(selTo) && at <= lastStart && !found;
         ++at) {
      if (matches(at)) found = at;
    }
  } else {
    // Matches that start before the selection's start, then from the bottom.
    for (std::size_t at = std::min<std::size_t>(selFrom, lastStart + 1); at-- > 0 && !found;) {
      if (matches(at)) found = at;
    }
    // Wrapping from lastStart down to selFrom includes selFrom itself, so the current match is
    // found only after every other one.
    for (std::size_t at = lastStart + 1; at-- > static_cast<std::size_t>(selFrom) && !found;) {
      if (matches(at)) found = at;
    }
  }
  if (!found) return false;
  // The match is selected, which is how the caller sees where it is.
  SetSel(static_cast<int>(*found), static_cast<int>(*found + what.size()));
  return true;
}

}  // namespace platform
