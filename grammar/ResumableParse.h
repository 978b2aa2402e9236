#pragma once
// The colour spans of a text that changes, kept those of a whole parse of it while re-reading
// only what a change can reach. Every parse records a checkpoint at the start of each top-level
// declaration and rule (ParseCheckpoint.h). After changes, the parse resumes at the last
// checkpoint whose token, and the byte the scanner read to end it, lie before the first changed
// byte (a token the scanner ended at the text's end counts as touched by an insertion there),
// keeping the spans made before it, and stops at the first checkpoint in the unchanged rest of
// the text that meets one of the previous parse at the same place in the same section: from
// there on the previous parse's spans and checkpoints are what it would make, moved by the
// change in length, the checkpoints' lines and columns by the met checkpoint's. Without such a
// meeting it reads on to the end.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "ParseCheckpoint.h"
#include "SyntObj.h"

class ResumableParse {
 public:
  // The text's bytes from an offset to its end, unchanged while the parse runs.
  using TextFrom = std::function<std::string_view(int32_t offset)>;

  // Each change of the text since the last parse, in the order made.
  void Inserted(int32_t offset, int32_t count);
  void Erased(int32_t offset, int32_t count);
  // The next parse reads the whole text.
  void Forget();

  // Makes `spans` those of the text as it now is, `length` bytes long: the spans a whole parse
  // of it yields, in the same order. `spans` must hold what the last Parse left there, unless
  // Forget was called since. The reader's lines of the part re-read go to `output`. Whatever
  // it throws, the next parse reads the whole text.
  void Parse(std::vector<SYNTOBJ>& spans, int32_t length, const TextFrom& textFrom,
             std::ostream& output);

  // The part of the text that the last Parse read: from the token it began at to the one it
  // stopped at (the text's length when it read to the end).
  struct Reading {
    int32_t from;
    int32_t to;
  };
  Reading LastReading() const { return lastReading_; }

 private:
  class Sink;
  void ParseWhole(std::vector<SYNTOBJ>& spans, int32_t length, const TextFrom& textFrom,
                  std::ostream& output);
  void StartTracking(int32_t length);

  std::vector<ParseCheckpoint> checkpoints_;
  bool parsed_ = false;  // whether the checkpoints (and the caller's spans) are of a parse
  int32_t parsedLength_ = 0;
  // The changes since: the text's length now, its first changeStart_ bytes and its last
  // unchangedTail_ bytes are those of the parsed text.
  int32_t length_ = 0;
  int32_t changeStart_ = 0;
  int32_t unchangedTail_ = 0;
  Reading lastReading_{0, 0};
};
