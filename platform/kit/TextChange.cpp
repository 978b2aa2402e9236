/*
 * Builds changes that own a copy of their bytes, flips them for undo, and applies them to a
 * TextBuffer.
 */
#include "TextChange.h"

#include <cassert>

#include "TextBuffer.h"

namespace platform {

TextChange TextChange::Insertion(int offset, std::string_view bytes) {
  return {Kind::Insertion, offset, std::string(bytes)};
}

TextChange TextChange::Erasure(int offset, std::string_view bytes) {
  return {Kind::Erasure, offset, std::string(bytes)};
}

TextChange TextChange::Inverse() const {
  return {kind == Kind::Insertion ? Kind::Erasure : Kind::Insertion, offset, bytes};
}

void TextChange::ApplyTo(TextBuffer& buffer) const {
  if (kind == Kind::Insertion) {
    buffer.Insert(offset, bytes);
  } else {
    // An erasure must hold exactly the bytes it removes; debug builds check that here.
    assert(buffer.Substring(offset, End()) == bytes);
    buffer.Erase(offset, End());
  }
}

}  // namespace platform
