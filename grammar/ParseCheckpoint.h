#pragma once
// Where a parse stands at the start of a top-level declaration or rule. There the parser is in
// one of Vesk's loops, nothing is open (no group, no rule), and what it does from there on
// depends only on that loop, its lookahead token and the text from that token on; the error
// distance only decides which of the later syntax errors are printed. So a later parse of a
// changed text may begin at a checkpoint before the change, and once it meets a checkpoint of
// the earlier parse in the unchanged rest of the text, the earlier parse's spans from there on
// are the ones it would make.

#include <cstdint>

// Vesk's loops of declarations and rules, in text order.
enum class Section : int32_t { kCharacters, kTokens, kPragmas, kProductions };

struct ParseCheckpoint {
  Section section;
  // The lookahead token's first byte: its offset, line and column.
  int32_t pos;
  int32_t line;
  int32_t col;
  int32_t readEnd;  // the scanner's ReadEnd with that token as the lookahead
  int32_t errorDistance;
  int32_t spanCount;  // the spans made before
};

// Hears of every checkpoint a parse passes, in text order.
class CheckpointSink {
 public:
  // Returns whether the parse stops there.
  virtual bool Reached(const ParseCheckpoint& checkpoint) = 0;

 protected:
  ~CheckpointSink() = default;
};
