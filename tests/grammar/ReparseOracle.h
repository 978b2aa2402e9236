#pragma once
// What the resumable re-parse is held against, for the tests and the fuzz target alike: a text
// under edit with its resumable parse, told of every change as the editor tells it, and a whole
// parse of a text that notes how much it had printed at each of its checkpoints. No test
// framework here, so that the fuzz target can use it too.

#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Parser.h"
#include "ResumableParse.h"
#include "Scanner.h"
#include "SyntObj.h"

namespace reparse_oracle {

class EditedText {
 public:
  explicit EditedText(std::string text) : text_(std::move(text)) { Reparse(); }

  void Insert(size_t offset, std::string_view bytes) {
    text_.insert(offset, bytes);
    parse_.Inserted(static_cast<int32_t>(offset), static_cast<int32_t>(bytes.size()));
  }
  void Erase(size_t offset, size_t count) {
    text_.erase(offset, count);
    parse_.Erased(static_cast<int32_t>(offset), static_cast<int32_t>(count));
  }
  void Reparse() {
    std::ostringstream output;
    parse_.Parse(
        spans_, static_cast<int32_t>(text_.size()),
        [this](int32_t offset) {
          return std::string_view(text_).substr(static_cast<size_t>(offset));
        },
        output);
    output_ = output.str();
  }

  const std::string& Text() const { return text_; }
  const std::vector<SYNTOBJ>& Spans() const { return spans_; }
  // The lines the last re-parse printed.
  const std::string& Output() const { return output_; }
  ResumableParse::Reading LastReading() const { return parse_.LastReading(); }

 private:
  std::string text_;
  ResumableParse parse_;
  std::vector<SYNTOBJ> spans_;
  std::string output_;
};

class WholeParse : private CheckpointSink {
 public:
  explicit WholeParse(const std::string& text) : length_(static_cast<int32_t>(text.size())) {
    Scanner scanner(reinterpret_cast<const unsigned char*>(text.data()), length_, output_);
    Parser parser(&scanner, output_);
    parser.checkpointSink = this;
    parser.Parse();
    spans = std::move(parser.spans);
    printed = output_.str();
  }

  // What it printed from its checkpoint at `from` (or its start) to the one at `to` (or its
  // end): what a re-parse that read that stretch prints. None when either place is not one of
  // its checkpoints, where no re-parse may begin or stop.
  std::optional<std::string> PrintedBetween(int32_t from, int32_t to) const {
    const std::optional<size_t> start = from == 0 ? 0 : PrintedAt(from);
    const std::optional<size_t> end = to == length_ ? printed.size() : PrintedAt(to);
    if (!start || !end) return std::nullopt;
    return printed.substr(*start, *end - *start);
  }

  std::vector<SYNTOBJ> spans;
  std::string printed;

 private:
  bool Reached(const ParseCheckpoint& checkpoint) override {
    printedAt_[checkpoint.pos] = static_cast<size_t>(output_.tellp());
    return false;
  }
  std::optional<size_t> PrintedAt(int32_t pos) const {
    const auto found = printedAt_.find(pos);
    if (found == printedAt_.end()) return std::nullopt;
    return found->second;
  }

  const int32_t length_;
  std::ostringstream output_;
  std::map<int32_t, size_t> printedAt_;
};

}  // namespace reparse_oracle
