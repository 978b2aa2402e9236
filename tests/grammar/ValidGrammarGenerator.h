/*
 * Generates random grammar texts by recursive descent and records which byte range of the text
 * each coloured element covers. Next clears the text, the token start offsets and the pending
 * spans, then walks Vesk down through the declaration, token-expression and production helpers.
 * Each helper writes tokens only through Emit, which puts a separator before each token and
 * records where the token starts. A span is kept as a pair of token indices (Mark before the
 * element, Span after it) and turned into byte offsets only at the end of Next, because its end
 * depends on a token not yet written. Nesting stops at kMaxDepth.
 */
#pragma once
// Generates random grammar texts that are free of syntax errors, together with the colour
// spans their parse must yield. A span is recorded from the next token to be written to the
// token written after its element, which is how the reader places span ends: up to the byte
// before the following token, blanks, comments and pragmas included.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "SyntObj.h"

class ValidGrammarGenerator {
 public:
  struct Grammar {
    std::string text;
    std::vector<SYNTOBJ> spans;
  };

  explicit ValidGrammarGenerator(uint32_t seed) : random_(seed) {}

  // Only the text and the span lists are reset here; random_ keeps its state, so calls made one
  // after another from the same seed give different grammars.
  Grammar Next() {
    text_.clear();
    tokenStarts_.clear();
    spans_.clear();
    Vesk();
    // The trailing separator puts blanks after the final token, so a span whose next token is past
    // the last one still ends on a byte of the text.
    Separator();
    Grammar grammar{text_, {}};
    for (const PendingSpan& span : spans_)
      grammar.spans.push_back({StartOf(span.firstToken), StartOf(span.nextToken) - 1, span.color});
    return grammar;
  }

 private:
  static constexpr uint32_t kSetName = 0x0032C8;
  static constexpr uint32_t kSimSet = 0x3200C8;
  static constexpr uint32_t kTokenName = 0x960096;
  static constexpr uint32_t kTokenDefinition = 0x960032;
  static constexpr uint32_t kAttrDecl = 0x0000FF;
  static constexpr uint32_t kAttribs = 0x640064;
  static constexpr uint32_t kSemText = 0xFF0000;
  static constexpr uint32_t kResolver = 0x829600;
  static constexpr uint32_t kIdentSymbol = 0x006EAA;
  static constexpr uint32_t kLiteralSymbol = 0x009696;
  static constexpr int kMaxDepth = 4;

  // Both fields index tokenStarts_. nextToken is the token count at the moment Span is called,
  // which is the index of the next token to be emitted.
  struct PendingSpan {
    size_t firstToken;
    size_t nextToken;
    uint32_t color;
  };

  // Gives a value in [0, n) by modulo, so n must be positive.
  int Below(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  const char* Pick(std::initializer_list<const char*> choices) {
    return choices.begin()[Below(static_cast<int>(choices.size()))];
  }

  // What lies between two tokens: always at least one blank, so tokens never run together.
  void Separator() {
    text_ += Pick({" ", " ", " ", "\n", "\t ", "  \r\n", " /* note */ ", " /* a /* nested */ b */ ",
                   " // to the end of the line\n", " $pragma ", " $a $b "});
  }

  // The start is recorded after the separator is written, so the offset points at the token's
  // first byte rather than at the blanks before it.
  void Emit(const char* token) {
    Separator();
    tokenStarts_.push_back(text_.size());
    text_ += token;
  }

  size_t Mark() const { return tokenStarts_.size(); }
  // Must be called right after the element's last Emit; any token emitted before Span would be
  // counted inside the span.
  void Span(size_t firstToken, uint32_t color) {
    spans_.push_back({firstToken, tokenStarts_.size(), color});
  }
  // An index past the last token maps to the end of the text, which happens for a span that ends
  // at the final token.
  int32_t StartOf(size_t token) const {
    return static_cast<int32_t>(token < tokenStarts_.size() ? tokenStarts_[token] : text_.size());
  }

  const char* Ident() { return Pick({"a", "b1", "c_d", "Xy", "letter"}); }
  const char* Literal() { return Pick({"\"s\"", "\"a b\"", "\">\"", "'c'", "'\\n'", "'\\x41'"}); }

  // Emits up to two arbitrary tokens before COMPILER and a few after the grammar name. The
  // optional sections follow in a fixed order, and the text always ends with PRODUCTIONS, any
  // number of rules, END, a name and a period.
  void Vesk() {
    for (int n = Below(3); n > 0; --n) Emit(Pick({"x", "(", ")", "=", ".", "\"s\"", "#", "END"}));
    Emit("COMPILER");
    Emit(Ident());
    for (int n = Below(3); n > 0; --n) Emit(Pick({"x", "(", "=", ".", "{", "}", "#", "ANY"}));
    if (Chance(30)) Emit("IGNORECASE");
    if (Chance(50)) {
      Emit("CHARACTERS");
      for (int n = Below(4); n > 0; --n) SetDecl();
    }
    if (Chance(50)) {
      Emit("TOKENS");
      for (int n = Below(4); n > 0; --n) TokenDecl();
    }
    if (Chance(30)) {
      Emit("PRAGMAS");
      for (int n = Below(3); n > 0; --n) TokenDecl();
    }
    for (int n = Below(3); n > 0; --n) {
      Emit("COMMENTS");
      Emit("FROM");
      TokenExpr(0);
      Emit("TO");
      TokenExpr(0);
      if (Chance(50)) Emit("NESTED");
    }
    for (int n = Below(3); n > 0; --n) {
      Emit("IGNORE");
      Set();
    }
    Emit("PRODUCTIONS");
    for (int n = Below(5); n > 0; --n) Rule();
    Emit("END");
    Emit(Ident());
    Emit(".");
  }

  void SetDecl() {
    const size_t start = Mark();
    Emit(Ident());
    Span(start, kSetName);
    Emit("=");
    Set();
    Emit(".");
  }

  void Set() {
    SimSet();
    for (int n = Below(3); n > 0; --n) {
      Emit(Pick({"+", "-"}));
      SimSet();
    }
  }

  void SimSet() {
    const size_t start = Mark();
    switch (Below(4)) {
      case 0: Emit(Ident()); break;
      case 1: Emit(Pick({"\"abc\"", "ANY"})); break;
      case 2: Emit("'a'"); break;
      default:
        Emit("'a'");
        Emit("..");
        Emit("'z'");
        break;
    }
    Span(start, kSimSet);
  }

  // The name's span is opened before Sym, which records its own ident or literal span, so a token
  // name gets two overlapping spans. The inner one is pushed to spans_ first.
  void TokenDecl() {
    const size_t name = Mark();
    Sym();
    Span(name, kTokenName);
    Emit("=");
    const size_t definition = Mark();
    TokenExpr(0);
    Span(definition, kTokenDefinition);
    Emit(".");
    if (Chance(30)) {
      const size_t action = Mark();
      SemText();
      // The optional action text gets a kSemText span from SemText and also this outer span over
      // the same tokens.
      Span(action, kTokenDefinition);
    }
  }

  void Sym() {
    const size_t start = Mark();
    if (Chance(50)) {
      Emit(Ident());
      Span(start, kIdentSymbol);
    } else {
      Emit(Literal());
      Span(start, kLiteralSymbol);
    }
  }

  void TokenExpr(int depth) {
    TokenTerm(depth);
    for (int n = Below(3); n > 0; --n) {
      Emit("|");
      TokenTerm(depth);
    }
  }

  // CONTEXT with its nested expression is only generated below kMaxDepth, and each nesting raises
  // the depth by one.
  void TokenTerm(int depth) {
    for (int n = 1 + Below(3); n > 0; --n) TokenFactor(depth);
    if (depth < kMaxDepth && Chance(15)) {
      Emit("CONTEXT");
      Emit("(");
      TokenExpr(depth + 1);
      Emit(")");
    }
  }

  void TokenFactor(int depth) {
    // At kMaxDepth only a symbol is emitted, which is what ends the recursion through Group.
    if (depth >= kMaxDepth || Chance(70)) {
      Sym();
      return;
    }
    Group(depth, &ValidGrammarGenerator::TokenExpr);
  }

  // The bracket kind is drawn once and used for both ends, so openers and closers always match.
  void Group(int depth, void (ValidGrammarGenerator::*inner)(int)) {
    static const char* const kOpeners[] = {"(", "[", "{"};
    static const char* const kClosers[] = {")", "]", "}"};
    const int kind = Below(3);
    Emit(kOpeners[kind]);
    (this->*inner)(depth + 1);
    Emit(kClosers[kind]);
  }

  void Rule() {
    Emit(Ident());
    if (Chance(30)) Attributes(kAttrDecl);
    if (Chance(20)) SemText();
    Emit("=");
    Expression(0);
    Emit(".");
  }

  // "<" ... ">" or "<." ... ".>"; inside, every token but the closing one may stand.
  void Attributes(uint32_t color) {
    const size_t start = Mark();
    const bool dotted = Chance(50);
    // The dotted form closes with ".>", which is why "<", ">" and "<." may stand inside one form
    // or the other. In both forms the closing text appears inside only as a string.
    Emit(dotted ? "<." : "<");
    for (int n = Below(4); n > 0; --n)
      Emit(dotted ? Pick({"a", "<", ">", "\".>\"", "(", "*", ","})
                  : Pick({"a", "<", "<.", "\">\"", "(", "*", ","}));
    Emit(dotted ? ".>" : ">");
    Span(start, color);
  }

  void SemText() {
    const size_t start = Mark();
    Emit("(.");
    for (int n = Below(5); n > 0; --n) Emit(Pick({"a", "(", ")", ";", "=", "(.", "\".)\"", "{"}));
    Emit(".)");
    Span(start, kSemText);
  }

  void Expression(int depth) {
    Term(depth);
    for (int n = Below(3); n > 0; --n) {
      Emit("|");
      Term(depth);
    }
  }

  void Term(int depth) {
    // An empty alternative emits nothing, so "|" may be followed directly by another "|" or by the
    // rule's ".".
    if (Chance(10)) return;  // an empty alternative
    if (Chance(15)) Resolver();
    for (int n = 1 + Below(3); n > 0; --n) Factor(depth);
  }

  void Resolver() {
    const size_t start = Mark();
    Emit("IF");
    Emit("(");
    Condition(0);
    Emit(")");
    Span(start, kResolver);
  }

  // Any tokens but ")", with balanced inner parentheses.
  void Condition(int depth) {
    for (int n = Below(4); n > 0; --n) {
      if (depth < kMaxDepth && Chance(25)) {
        Emit("(");
        Condition(depth + 1);
        Emit(")");
      } else {
        Emit(Pick({"a", ".", "=", "&", "\"s\"", "IF", "[", "}"}));
      }
    }
  }

  void Factor(int depth) {
    // At kMaxDepth the draw is from 0..4, which leaves out the default case and so leaves out any
    // further Group.
    switch (Below(depth < kMaxDepth ? 6 : 5)) {
      case 0:
      case 1:
        if (Chance(20)) Emit("WEAK");
        Sym();
        if (Chance(25)) Attributes(kAttribs);
        break;
      case 2: SemText(); break;
      case 3: Emit("ANY"); break;
      case 4: Emit("SYNC"); break;
      default: Group(depth, &ValidGrammarGenerator::Expression); break;
    }
  }

  // The only source of randomness; the same seed gives the same sequence of grammars.
  std::mt19937 random_;
  std::string text_;
  std::vector<size_t> tokenStarts_;
  std::vector<PendingSpan> spans_;
};
