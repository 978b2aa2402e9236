#pragma once
// Recursive-descent parser of the grammar language, one operation per production. It reports
// syntax errors through its Errors object (to the output stream it is given) and yields the
// colour spans of the elements it recognises, in the order in which they close (inner before
// outer).

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "Errors.h"
#include "ParseCheckpoint.h"
#include "ParserSets.h"
#include "Scanner.h"
#include "SyntObj.h"
#include "Token.h"

class Parser {
 public:
  // Groups ("(", "[", "{", CONTEXT) nested deeper than this are passed over whole: their
  // content is skipped up to the matching closer without recursion, gets no spans and raises
  // no errors. This keeps any text within a bounded stack and linear time.
  static constexpr int kMaxNesting = 1000;

  // The syntax-error lines go to `output`, which must outlive the parser.
  Parser(Scanner* scanner, std::ostream& output);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  void Parse();
  // Parses on from a checkpoint of an earlier parse of the text, as Parse would from there:
  // the scanner must begin at the checkpoint's token (Scanner::Start), and the spans made
  // before the checkpoint are not made again.
  void ParseFrom(const ParseCheckpoint& checkpoint);
  // Whether the checkpoint sink stopped the parse.
  bool Stopped() const { return stopped; }

  int32_t maxTerminal;
  Token* dummyToken;
  int32_t errorDistance;
  int32_t minErrorDistance;
  Scanner* scanner;
  Errors* errors;
  Token* t;
  Token* la;
  std::vector<SYNTOBJ> spans;
  // Told of every checkpoint when set (see ParseCheckpoint.h).
  CheckpointSink* checkpointSink = nullptr;

 private:
  // Core: consuming tokens and demanding terminals.
  void Advance();
  void ExpectKind(int32_t n);
  void ExpectWeakly(int32_t n, int32_t follow);
  bool AcceptWeakSeparator(int32_t n, int32_t syncFollow, int32_t repFollow);
  // Inline: the productions ask it for nearly every token they pass over.
  bool InSet(int32_t row) const { return ParserSets[row][la->kind] != 0; }
  void ReportSyntaxError(int32_t n);

  void Start();
  // At the start of a section's declaration or rule: tells the checkpoint sink, and returns
  // whether the parse stops here.
  bool StopsAtCheckpoint(Section section);

  // Productions.
  void Vesk();
  // Vesk from the end of a section's loop on.
  void VeskAfter(Section section);
  // A section's loop of declarations or rules; false when the parse has stopped.
  bool Declarations(Section section);
  void Rule();
  void SetDecl();
  void Set();
  void SimSet();
  void Char();
  void TokenDecl();
  void AttrDecl();
  void Attribs();
  void SemText();
  void Expression();
  void Term();
  void Resolver();
  void Condition();
  void Factor();
  void Sym();
  void TokenExpr();
  void TokenTerm();
  void TokenFactor();

  void AppendSpan(int32_t start, uint32_t color) {
    spans.push_back(SYNTOBJ{start, la->pos - 1, color});
  }
  void AttributeBody(int32_t errorNumber);
  void BracketGroup(void (Parser::*inner)());
  void NestedGroup(void (Parser::*inner)());
  void SkipDeepGroup();
  void SkipCondition();

  int nesting = 0;
  bool stopped = false;
};
