// The productions of the grammar language and the colour spans they append. A span runs from
// the lookahead's position at its start point to the byte before the lookahead at its end
// point, so it takes in the blanks and comments after the element.
//
// Each production opens with the rule it reads, written in the grammar language itself: ANY
// is any token the set rows let pass, WEAK marks a terminal that is only reported when missing,
// SYNC a point where unexpected tokens are reported (once) and skipped.

#include "Parser.h"
#include "ProductionErrors.h"
#include "ScannerTables.h"

using namespace TokenKind;
using namespace ProductionError;
using namespace SetRow;

namespace {
// Span colours, 0x00BBGGRR.
constexpr uint32_t kSetNameColor = 0x0032C8;
constexpr uint32_t kSimSetColor = 0x3200C8;
constexpr uint32_t kTokenNameColor = 0x960096;
constexpr uint32_t kTokenDefinitionColor = 0x960032;
constexpr uint32_t kAttrDeclColor = 0x0000FF;
constexpr uint32_t kAttribsColor = 0x640064;
constexpr uint32_t kSemTextColor = 0xFF0000;
constexpr uint32_t kResolverColor = 0x829600;
constexpr uint32_t kIdentSymbolColor = 0x006EAA;
constexpr uint32_t kLiteralSymbolColor = 0x009696;

int32_t ClosingBracket(int32_t opening) {
  return opening == lpar ? rpar : opening == lbrack ? rbrack : rbrace;
}
}  // namespace

void Parser::Parse() {
  Start();
  Vesk();
  if (!stopped) ExpectKind(EOF_);
}

void Parser::ParseFrom(const ParseCheckpoint& checkpoint) {
  Start();
  errorDistance = checkpoint.errorDistance;
  if (Declarations(checkpoint.section)) VeskAfter(checkpoint.section);
  if (!stopped) ExpectKind(EOF_);
}

void Parser::Start() {
  t = nullptr;
  dummyToken = new Token();
  la = dummyToken;
  dummyToken->val = CopyString("Dummy Token");
  Advance();
}

bool Parser::StopsAtCheckpoint(Section section) {
  if (checkpointSink == nullptr) return false;
  stopped = checkpointSink->Reached(ParseCheckpoint{section, la->pos, la->line, la->col,
                                                    scanner->ReadEnd(), errorDistance,
                                                    static_cast<int32_t>(spans.size())});
  return stopped;
}

// Vesk = {ANY} "COMPILER" ident {ANY}
//        ["IGNORECASE"]
//        ["CHARACTERS" {SetDecl}]
//        ["TOKENS" {TokenDecl}]
//        ["PRAGMAS" {TokenDecl}]
//        {"COMMENTS" "FROM" TokenExpr "TO" TokenExpr ["NESTED"]}
//        {"IGNORE" Set}
//        SYNC "PRODUCTIONS"
//        {ident [AttrDecl] [SemText] WEAK "=" Expression WEAK "."}
//        "END" ident "." .
// Its loops of declarations and rules (Declarations) are where a parse may begin (ParseFrom)
// or stop (the checkpoint sink); VeskAfter reads what follows one of them.
void Parser::Vesk() {
  while (InSet(kBeforeCompiler)) Advance();
  ExpectKind(COMPILER);
  ExpectKind(ident);
  while (InSet(kBeforeSections)) Advance();
  if (la->kind == IGNORECASE) Advance();
  if (la->kind == CHARACTERS) {
    Advance();
    if (!Declarations(Section::kCharacters)) return;
  }
  VeskAfter(Section::kCharacters);
}

void Parser::VeskAfter(Section section) {
  if (section < Section::kTokens && la->kind == TOKENS) {
    Advance();
    if (!Declarations(Section::kTokens)) return;
  }
  if (section < Section::kPragmas && la->kind == PRAGMAS) {
    Advance();
    if (!Declarations(Section::kPragmas)) return;
  }
  if (section < Section::kProductions) {
    while (la->kind == COMMENTS) {
      Advance();
      ExpectKind(FROM);
      TokenExpr();
      ExpectKind(TO);
      TokenExpr();
      if (la->kind == NESTED) Advance();
    }
    while (la->kind == IGNORE) {
      Advance();
      Set();
    }
    while (la->kind != EOF_ && la->kind != PRODUCTIONS) {
      ReportSyntaxError(kNotExpectedInVesk);
      Advance();
    }
    ExpectKind(PRODUCTIONS);
    if (!Declarations(Section::kProductions)) return;
  }
  ExpectKind(END);
  ExpectKind(ident);
  ExpectKind(point);
}

bool Parser::Declarations(Section section) {
  if (section == Section::kCharacters) {
    while (la->kind == ident) {
      if (StopsAtCheckpoint(section)) return false;
      SetDecl();
    }
  } else if (section == Section::kProductions) {
    while (la->kind == ident) {
      if (StopsAtCheckpoint(section)) return false;
      Rule();
    }
  } else {
    while (la->kind == ident || la->kind == string || la->kind == char_) {
      if (StopsAtCheckpoint(section)) return false;
      TokenDecl();
    }
  }
  return true;
}

// ident [AttrDecl] [SemText] WEAK "=" Expression WEAK "." : one rule of Vesk's productions.
void Parser::Rule() {
  Advance();  // the rule's name
  if (la->kind == less || la->kind == lessPoint) AttrDecl();
  if (la->kind == lparPoint) SemText();
  ExpectWeakly(equal, kAfterRuleEqual);
  Expression();
  ExpectWeakly(point, kAfterRulePoint);
}

// SetDecl = ident "=" Set "." .
void Parser::SetDecl() {
  const int32_t start = la->pos;
  ExpectKind(ident);
  AppendSpan(start, kSetNameColor);
  ExpectKind(equal);
  Set();
  ExpectKind(point);
}

// Set = SimSet {("+" | "-") SimSet} .
void Parser::Set() {
  SimSet();
  while (la->kind == plus || la->kind == minus) {
    Advance();
    SimSet();
  }
}

// SimSet = ident | string | Char [".." Char] | "ANY" .
void Parser::SimSet() {
  const int32_t start = la->pos;
  if (la->kind == ident || la->kind == string || la->kind == ANY) {
    Advance();
  } else if (la->kind == char_) {
    Char();
    if (la->kind == pointPoint) {
      Advance();
      Char();
    }
  } else {
    ReportSyntaxError(kInvalidSimSet);
  }
  AppendSpan(start, kSimSetColor);
}

// Char = char .
void Parser::Char() { ExpectKind(char_); }

// TokenDecl = Sym SYNC "=" TokenExpr "." [SemText] .
void Parser::TokenDecl() {
  const int32_t nameStart = la->pos;
  Sym();
  AppendSpan(nameStart, kTokenNameColor);
  while (la->kind != EOF_ && la->kind != equal) {
    ReportSyntaxError(kNotExpectedInTokenDecl);
    Advance();
  }
  ExpectKind(equal);
  const int32_t definitionStart = la->pos;
  TokenExpr();
  AppendSpan(definitionStart, kTokenDefinitionColor);
  ExpectKind(point);
  if (la->kind == lparPoint) {
    const int32_t actionStart = la->pos;
    SemText();
    AppendSpan(actionStart, kTokenDefinitionColor);
  }
}

// "<" ... ">" or "<." ... ".>": every token but the closing one is passed over.
void Parser::AttributeBody(int32_t errorNumber) {
  if (la->kind == less) {
    Advance();
    while (InSet(kAttrBody)) Advance();
    ExpectKind(greater);
  } else if (la->kind == lessPoint) {
    Advance();
    while (InSet(kAttrDotBody)) Advance();
    ExpectKind(pointGreater);
  } else {
    ReportSyntaxError(errorNumber);
  }
}

// AttrDecl = "<" {ANY} ">" | "<." {ANY} ".>" .
void Parser::AttrDecl() {
  const int32_t start = la->pos;
  AttributeBody(kInvalidAttrDecl);
  AppendSpan(start, kAttrDeclColor);
}

// Attribs = "<" {ANY} ">" | "<." {ANY} ".>" .
void Parser::Attribs() {
  const int32_t start = la->pos;
  AttributeBody(kInvalidAttribs);
  AppendSpan(start, kAttribsColor);
}

// SemText = "(." {ANY} ".)" .
void Parser::SemText() {
  const int32_t start = la->pos;
  ExpectKind(lparPoint);
  while (InSet(kSemTextBody)) Advance();
  ExpectKind(pointRpar);
  AppendSpan(start, kSemTextColor);
}

// Expression = Term {WEAK "|" Term} .
void Parser::Expression() {
  Term();
  while (AcceptWeakSeparator(bar, kExpressionSyncFollow, kExpressionRepeatFollow)) Term();
}

// Term = [[Resolver] Factor {Factor}] .
void Parser::Term() {
  if (InSet(kTermStart)) {
    if (la->kind == IF) {
      const int32_t start = la->pos;
      Resolver();
      AppendSpan(start, kResolverColor);
    }
    Factor();
    while (InSet(kFactorStart)) Factor();
  } else if (!InSet(kEmptyTermFollow)) {
    ReportSyntaxError(kInvalidTerm);
  }
}

// Resolver = "IF" "(" Condition .
void Parser::Resolver() {
  ExpectKind(IF);
  ExpectKind(lpar);
  Condition();
}

// Condition = {"(" Condition | ANY} ")" .
// Runs to the ")" that matches the resolver's "(". Written as a loop with a depth count, which
// does exactly what nested calls (one per inner "(", each ending with ExpectKind ")") would do,
// so that no nesting depth can exhaust the stack.
void Parser::Condition() {
  int32_t depth = 0;
  for (;;) {
    while (InSet(kConditionBody)) {
      if (la->kind == lpar) ++depth;
      Advance();
    }
    ExpectKind(rpar);
    if (depth == 0) return;
    --depth;
  }
}

// Factor = ["WEAK"] Sym [Attribs]
//        | "(" Expression ")" | "[" Expression "]" | "{" Expression "}"
//        | SemText | "ANY" | "SYNC" .
void Parser::Factor() {
  switch (la->kind) {
    case ident:
    case string:
    case char_:
    case WEAK:
      if (la->kind == WEAK) Advance();
      Sym();
      if (la->kind == less || la->kind == lessPoint) Attribs();
      break;
    case lpar:
    case lbrack:
    case lbrace: BracketGroup(&Parser::Expression); break;
    case lparPoint: SemText(); break;
    case ANY:
    case SYNC: Advance(); break;
    default: ReportSyntaxError(kInvalidFactor); break;
  }
}

// Sym = ident | (string | char) .
void Parser::Sym() {
  const int32_t start = la->pos;
  if (la->kind == ident) {
    Advance();
    AppendSpan(start, kIdentSymbolColor);
  } else if (la->kind == string || la->kind == char_) {
    Advance();
    AppendSpan(start, kLiteralSymbolColor);
  } else {
    ReportSyntaxError(kInvalidSym);
  }
}

// TokenExpr = TokenTerm {WEAK "|" TokenTerm} .
void Parser::TokenExpr() {
  TokenTerm();
  while (AcceptWeakSeparator(bar, kTokenFactorStart, kTokenExprRepeatFollow)) TokenTerm();
}

// TokenTerm = TokenFactor {TokenFactor} ["CONTEXT" "(" TokenExpr ")"] .
void Parser::TokenTerm() {
  TokenFactor();
  while (InSet(kTokenFactorStart)) TokenFactor();
  if (la->kind == CONTEXT) {
    Advance();
    ExpectKind(lpar);
    NestedGroup(&Parser::TokenExpr);
    ExpectKind(rpar);
  }
}

// TokenFactor = Sym | "(" TokenExpr ")" | "[" TokenExpr "]" | "{" TokenExpr "}" .
void Parser::TokenFactor() {
  switch (la->kind) {
    case ident:
    case string:
    case char_: Sym(); break;
    case lpar:
    case lbrack:
    case lbrace: BracketGroup(&Parser::TokenExpr); break;
    default: ReportSyntaxError(kInvalidTokenFactor); break;
  }
}

// "(", "[" or "{", the inside one level deeper, and the matching closing bracket.
void Parser::BracketGroup(void (Parser::*inner)()) {
  const int32_t closing = ClosingBracket(la->kind);
  Advance();
  NestedGroup(inner);
  ExpectKind(closing);
}

// Parses the inside of a group one level deeper, or passes it over when the nesting limit is
// reached.
void Parser::NestedGroup(void (Parser::*inner)()) {
  if (nesting >= kMaxNesting) {
    SkipDeepGroup();
    return;
  }
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(d) { ++depth; }
    ~Level() { --depth; }
  } level(nesting);
  (this->*inner)();
}

// Skips the inside of a too-deep group: up to the closing bracket that matches its opener, a
// "." (which ends every rule and declaration), or the end of the text. Semantic actions,
// attributes and a resolver's condition inside are passed over as units, so brackets and
// periods in them do not count.
void Parser::SkipDeepGroup() {
  int32_t depth = 0;
  for (;;) {
    switch (la->kind) {
      case EOF_:
      case point: return;
      case lpar:
      case lbrack:
      case lbrace: ++depth; break;
      case rpar:
      case rbrack:
      case rbrace:
        if (depth == 0) return;
        --depth;
        break;
      case lparPoint:
        while (la->kind != pointRpar && la->kind != EOF_) Advance();
        break;
      case less:
        while (la->kind != greater && la->kind != EOF_) Advance();
        break;
      case lessPoint:
        while (la->kind != pointGreater && la->kind != EOF_) Advance();
        break;
      case IF:
        Advance();
        if (la->kind == lpar) SkipCondition();
        continue;  // the token after the condition is looked at like any other
      default: break;
    }
    if (la->kind == EOF_) return;
    Advance();
  }
}

// Passes over a resolver's condition from its "(" through the matching ")", as Condition
// reads it: only parentheses count, and a period is an ordinary token there.
void Parser::SkipCondition() {
  int32_t depth = 0;
  do {
    if (la->kind == lpar) ++depth;
    if (la->kind == rpar) --depth;
    Advance();
  } while (depth > 0 && la->kind != EOF_);
}
