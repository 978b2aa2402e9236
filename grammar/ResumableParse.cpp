#include "ResumableParse.h"

#include <algorithm>

#include "Parser.h"
#include "Scanner.h"

// Collects the checkpoints of a parse that began at the previous parse's checkpoint `first`
// (or at the text's beginning), and stops it where it meets a checkpoint of the previous parse
// in the unchanged rest of the text.
class ResumableParse::Sink : public CheckpointSink {
 public:
  Sink(const std::vector<ParseCheckpoint>& previous, size_t first, int32_t spanBase,
       int32_t unchangedFrom, int32_t lengthChange)
      : previous_(previous), next_(first), spanBase_(spanBase), unchangedFrom_(unchangedFrom),
        lengthChange_(lengthChange) {}

  bool Reached(const ParseCheckpoint& checkpoint) override {
    recorded.push_back(checkpoint);
    recorded.back().spanCount += spanBase_;
    // The token and everything after it are the previous text's from `before` on.
    if (checkpoint.pos < unchangedFrom_) return false;
    const int32_t before = checkpoint.pos - lengthChange_;
    while (next_ < previous_.size() && previous_[next_].pos < before) ++next_;
    if (next_ == previous_.size() || previous_[next_].pos != before ||
        previous_[next_].section != checkpoint.section)
      return false;
    met = next_;
    return true;
  }

  std::vector<ParseCheckpoint> recorded;
  size_t met = SIZE_MAX;  // the previous parse's checkpoint where the parse stopped

 private:
  const std::vector<ParseCheckpoint>& previous_;
  size_t next_;
  const int32_t spanBase_;
  const int32_t unchangedFrom_;
  const int32_t lengthChange_;
};

namespace {
// Replaces the elements from..to-1 of `list` with those of `replacement`, moving the ones after
// them once.
template <typename T>
void Splice(std::vector<T>& list, size_t from, size_t to, const std::vector<T>& replacement) {
  const size_t count = replacement.size();
  if (count > to - from) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), count - (to - from), T{});
  } else {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from + count),
               list.begin() + static_cast<std::ptrdiff_t>(to));
  }
  std::copy(replacement.begin(), replacement.end(),
            list.begin() + static_cast<std::ptrdiff_t>(from));
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Whether a change from `changeStart` on leaves what the parse had read when it reached
// `checkpoint`, of a text `length` bytes long: the bytes before its readEnd and, where the
// scanner had read up to the text's end, that the text ended there, since a token that runs to
// the end goes on into bytes inserted there ("I" becomes "IF").
bool ReadBefore(const ParseCheckpoint& checkpoint, int32_t changeStart, int32_t length) {
  return checkpoint.readEnd < changeStart ||
         (checkpoint.readEnd == changeStart && changeStart < length);
}
}  // namespace

void ResumableParse::Inserted(int32_t offset, int32_t count) {
  if (!parsed_ || count == 0) return;
  if (offset < 0 || offset > length_ || count < 0) return Forget();
  length_ += count;
  changeStart_ = std::min(changeStart_, offset);
  unchangedTail_ = std::min(unchangedTail_, length_ - (offset + count));
}

void ResumableParse::Erased(int32_t offset, int32_t count) {
  if (!parsed_ || count == 0) return;
  if (offset < 0 || count < 0 || offset + count > length_) return Forget();
  unchangedTail_ = std::min(unchangedTail_, length_ - (offset + count));
  length_ -= count;
  changeStart_ = std::min(changeStart_, offset);
}

void ResumableParse::Forget() {
  parsed_ = false;
  checkpoints_.clear();
}

void ResumableParse::StartTracking(int32_t length) {
  parsed_ = true;
  parsedLength_ = length_ = length;
  changeStart_ = length;
  unchangedTail_ = length;
}

void ResumableParse::Parse(std::vector<SYNTOBJ>& spans, int32_t length, const TextFrom& textFrom,
                           std::ostream& output) {
  try {
    // A change not told of shows in the length, at the latest: then nothing of the previous
    // parse can be trusted.
    if (!parsed_ || length != length_) {
      ParseWhole(spans, length, textFrom, output);
      return;
    }
    const int32_t changeStart = changeStart_;
    const int32_t unchangedTail =
        std::min({unchangedTail_, length - changeStart, parsedLength_ - changeStart});
    const int32_t lengthChange = length - parsedLength_;

    // The last checkpoint whose token, and the byte that ended it, the scanner had read
    // without reaching the changed bytes; none when the change comes before the first.
    const int32_t parsedLength = parsedLength_;
    const auto after = std::partition_point(
        checkpoints_.begin(), checkpoints_.end(),
        [=](const ParseCheckpoint& c) { return ReadBefore(c, changeStart, parsedLength); });
    const bool resumes = after != checkpoints_.begin();
    const size_t first = resumes ? static_cast<size_t>(after - checkpoints_.begin()) - 1 : 0;
    const ParseCheckpoint from =
        resumes ? checkpoints_[first] : ParseCheckpoint{Section::kCharacters, 0, 1, 1, 0, 0, 0};
    const auto kept = static_cast<size_t>(from.spanCount);

    const std::string_view rest = textFrom(from.pos);
    Scanner scanner(Bytes(rest), static_cast<int32_t>(rest.size()),
                    Scanner::Start{from.pos, from.line, from.col}, output);
    Parser parser(&scanner, output);
    Sink sink(checkpoints_, first, static_cast<int32_t>(kept), length - unchangedTail,
              lengthChange);
    parser.checkpointSink = &sink;
    if (resumes) {
      parser.ParseFrom(from);
    } else {
      parser.Parse();
    }

    if (parser.Stopped()) {
      // The previous parse from the checkpoint met on, moved to where that checkpoint is now.
      const ParseCheckpoint met = checkpoints_[sink.met];
      const ParseCheckpoint& metNow = sink.recorded.back();
      const size_t metSpans = static_cast<size_t>(met.spanCount);
      Splice(spans, kept, metSpans, parser.spans);
      for (size_t i = kept + parser.spans.size(); i < spans.size(); ++i) {
        spans[i].nStart += lengthChange;
        spans[i].nEnd += lengthChange;
      }
      const int32_t spanChange = metNow.spanCount - met.spanCount;
      const int32_t lineChange = metNow.line - met.line;
      const int32_t colChange = metNow.col - met.col;
      Splice(checkpoints_, first, sink.met + 1, sink.recorded);
      // The text from the checkpoint met on is as it was, so a later checkpoint lies as many
      // line ends after it as before, and one on its line as many bytes after it.
      for (size_t i = first + sink.recorded.size(); i < checkpoints_.size(); ++i) {
        ParseCheckpoint& later = checkpoints_[i];
        later.pos += lengthChange;
        later.readEnd += lengthChange;
        if (later.line == met.line) later.col += colChange;
        later.line += lineChange;
        later.spanCount += spanChange;
      }
      lastReading_ = Reading{from.pos, metNow.pos};
    } else {
      spans.resize(kept);
      spans.insert(spans.end(), parser.spans.begin(), parser.spans.end());
      checkpoints_.resize(first);
      checkpoints_.insert(checkpoints_.end(), sink.recorded.begin(), sink.recorded.end());
      lastReading_ = Reading{from.pos, length};
    }
    StartTracking(length);
  } catch (...) {
    Forget();
    throw;
  }
}

void ResumableParse::ParseWhole(std::vector<SYNTOBJ>& spans, int32_t length,
                                const TextFrom& textFrom, std::ostream& output) {
  checkpoints_.clear();
  const std::string_view text = textFrom(0);
  Scanner scanner(Bytes(text), static_cast<int32_t>(text.size()), Scanner::Start{0, 1, 1}, output);
  Parser parser(&scanner, output);
  Sink sink(checkpoints_, 0, 0, length, 0);  // nothing of a previous parse to meet
  parser.checkpointSink = &sink;
  // The parser appends into the caller's storage, so that a parse does not grow a new array
  // of tens of thousands of spans.
  spans.clear();
  parser.spans.swap(spans);
  parser.Parse();
  spans.swap(parser.spans);
  checkpoints_.swap(sink.recorded);
  lastReading_ = Reading{0, length};
  StartTracking(length);
}
