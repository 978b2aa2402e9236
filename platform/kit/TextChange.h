#pragma once
// One change of the text: bytes inserted at an offset, or bytes erased from it. The undo
// history keeps these; undo applies their inverses.

#include <string>
#include <string_view>

namespace platform {

class TextBuffer;

struct TextChange {
  enum class Kind { Insertion, Erasure };

  static TextChange Insertion(int offset, std::string_view bytes);
  static TextChange Erasure(int offset, std::string_view bytes);

  // The change that takes this one back.
  TextChange Inverse() const;
  void ApplyTo(TextBuffer& buffer) const;

  int End() const { return offset + static_cast<int>(bytes.size()); }
  bool operator==(const TextChange&) const = default;

  Kind kind = Kind::Insertion;
  int offset = 0;
  std::string bytes;  // inserted, or erased (kept so that the erasure can be undone)
};

}  // namespace platform
