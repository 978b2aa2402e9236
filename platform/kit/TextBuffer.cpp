#include "TextBuffer.h"

#include <cassert>
#include <utility>

namespace platform {

int TextBuffer::Length() const { return bytes_.Length(); }

char TextBuffer::CharAt(int offset) const { return bytes_[offset]; }

std::string TextBuffer::Text() const { return Substring(0, Length()); }

std::string TextBuffer::Substring(int from, int to) const {
  assert(from >= 0 && from <= to && to <= Length());
  std::string copy(static_cast<std::size_t>(to - from), '\0');
  bytes_.CopyTo(from, to - from, copy.data());
  return copy;
}

std::string_view TextBuffer::View() const { return RangeView(0, Length()); }

std::string_view TextBuffer::RangeView(int from, int length) const {
  if (length == 0) return {};
  return {bytes_.RangePointer(from, length), static_cast<std::size_t>(length)};
}

void TextBuffer::Insert(int offset, std::string_view bytes) {
  assert(offset >= 0 && offset <= Length());
  if (bytes.empty()) return;
  const int row = RowOfOffset(offset);
  bytes_.Insert(offset, bytes.data(), static_cast<int>(bytes.size()));
  rows_.ShiftRowsAfter(row, static_cast<int>(bytes.size()));
  // Every LF inserted starts a row just after itself.
  int newRow = row;
  for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
       at = bytes.find('\n', at + 1)) {
    rows_.InsertRow(++newRow, offset + static_cast<int>(at) + 1);
  }
}

void TextBuffer::Erase(int from, int to) {
  assert(from >= 0 && from <= to && to <= Length());
  if (from == to) return;
  // The rows that start inside from+1..to begin after an LF being erased.
  const int firstRow = RowOfOffset(from);
  const int lastRow = RowOfOffset(to);
  rows_.EraseRows(firstRow + 1, lastRow - firstRow);
  rows_.ShiftRowsAfter(firstRow, from - to);
  bytes_.Erase(from, to - from);
}

// The new text is built beside the old one and only then takes its place, so a text that
// memory cannot hold leaves the old one whole.
void TextBuffer::Assign(std::string_view bytes) {
  TextBuffer fresh;
  fresh.Insert(0, bytes);
  *this = std::move(fresh);
}

int TextBuffer::LastRowIndex() const { return rows_.RowCount() - 1; }

int TextBuffer::RowOfOffset(int offset) const {
  assert(offset >= 0 && offset <= Length());
  return rows_.RowOf(offset);
}

int TextBuffer::RowStartOffset(int row) const {
  assert(row >= 0 && row <= LastRowIndex());
  return rows_.RowStart(row);
}

int TextBuffer::RowEndOffset(int row) const {
  assert(row >= 0 && row <= LastRowIndex());
  return row == LastRowIndex() ? Length() : rows_.RowStart(row + 1) - 1;
}

int TextBuffer::LineStartOffset(int offset) const { return RowStartOffset(RowOfOffset(offset)); }

int TextBuffer::LineEndOffset(int offset) const { return RowEndOffset(RowOfOffset(offset)); }

}  // namespace platform
