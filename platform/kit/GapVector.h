#pragma once
// A vector with a gap: the elements sit in one array with a hole (the gap) at the place of the
// last change. Inserting or erasing at the gap costs only the elements changed; moving the gap
// costs the elements it passes. Editing happens mostly near the previous edit, so a run of
// keystrokes is O(1) each, amortised.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace platform {

template <typename T>
class GapVector {
 public:
  int Length() const { return static_cast<int>(body_.size()) - gapLength_; }

  const T& operator[](int index) const {
    assert(index >= 0 && index < Length());
    return index < gapStart_ ? body_[index] : body_[index + gapLength_];
  }
  T& operator[](int index) {
    assert(index >= 0 && index < Length());
    return index < gapStart_ ? body_[index] : body_[index + gapLength_];
  }

  void Insert(int position, const T* values, int count) {
    assert(position >= 0 && position <= Length() && count >= 0);
    if (count == 0) return;
    ReserveGap(position, count);
    std::copy_n(values, count, body_.begin() + gapStart_);
    gapStart_ += count;
    gapLength_ -= count;
  }
  void Insert(int position, const T& value) { Insert(position, &value, 1); }

  void Erase(int position, int count) {
    assert(position >= 0 && count >= 0 && position + count <= Length());
    if (count == 0) return;
    // Backspace erases just before the gap, Delete just after it: neither moves anything.
    if (position + count <= gapStart_) {
      MoveGapTo(position + count);
      gapStart_ -= count;
    } else {
      MoveGapTo(position);
    }
    gapLength_ += count;
  }

  void Clear() {
    body_.clear();
    gapStart_ = 0;
    gapLength_ = 0;
  }

  void CopyTo(int position, int count, T* out) const {
    assert(position >= 0 && count >= 0 && position + count <= Length());
    const int beforeGap = std::clamp(gapStart_ - position, 0, count);
    std::copy_n(body_.begin() + position, beforeGap, out);
    std::copy_n(body_.begin() + position + beforeGap + gapLength_, count - beforeGap,
                out + beforeGap);
  }

  // The elements position..position+count-1 as one array, moving the gap out of that range
  // (to whichever of its ends is nearer). Valid until the next change or the next call.
  T* RangePointer(int position, int count) {
    assert(position >= 0 && count >= 0 && position + count <= Length());
    if (position < gapStart_ && position + count > gapStart_) {
      const int costToStart = gapStart_ - position;
      const int costToEnd = position + count - gapStart_;
      MoveGapTo(costToStart <= costToEnd ? position : position + count);
    }
    if (body_.empty()) return nullptr;
    return body_.data() + (position < gapStart_ ? position : position + gapLength_);
  }

 private:
  void MoveGapTo(int position) {
    if (gapLength_ == 0) {
      gapStart_ = position;
      return;
    }
    if (position < gapStart_) {
      std::copy_backward(body_.begin() + position, body_.begin() + gapStart_,
                         body_.begin() + gapStart_ + gapLength_);
    } else if (position > gapStart_) {
      std::copy(body_.begin() + gapStart_ + gapLength_, body_.begin() + position + gapLength_,
                body_.begin() + gapStart_);
    }
    gapStart_ = position;
  }

  // Puts a gap of at least `count` elements at `position`. Growing doubles the storage, so
  // that a long run of insertions costs O(1) per element.
  void ReserveGap(int position, int count) {
    if (gapLength_ >= count) {
      MoveGapTo(position);
      return;
    }
    constexpr std::size_t minimumGrowth = 64;
    const std::size_t length = static_cast<std::size_t>(Length());
    const std::size_t newSize =
        std::max(body_.size() * 2, length + static_cast<std::size_t>(count) + minimumGrowth);
    std::vector<T> grown(newSize);
    CopyTo(0, position, grown.data());
    const std::size_t tail = length - static_cast<std::size_t>(position);
    CopyTo(position, static_cast<int>(tail), grown.data() + newSize - tail);
    body_ = std::move(grown);
    gapStart_ = position;
    gapLength_ = static_cast<int>(newSize - length);
  }

  std::vector<T> body_;
  int gapStart_ = 0;
  int gapLength_ = 0;
};

}  // namespace platform
