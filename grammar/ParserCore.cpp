// The machinery under the productions: consuming tokens (dropping pragmas), demanding
// terminals strictly or weakly, set tests, and the distance rule against error cascades.

#include "Parser.h"
#include "ParserSets.h"
#include "ScannerTables.h"

Parser::Parser(Scanner* scanner, std::ostream& output)
    : maxTerminal(TokenKind::maxTerminal), dummyToken(nullptr), errorDistance(2),
      minErrorDistance(2), scanner(scanner), errors(nullptr), t(nullptr), la(nullptr) {
  errors = new Errors(output);
}

Parser::~Parser() {
  delete errors;
  delete dummyToken;  // its destructor frees its text
}

void Parser::Advance() {
  for (;;) {
    t = la;
    la = scanner->TakeToken();
    if (la->kind <= maxTerminal) {
      ++errorDistance;
      return;
    }
    // A pragma: drop it, keeping a copy of the last real token as `t` (its block memory may
    // be released while more pragmas are read).
    if (dummyToken != t) {
      dummyToken->kind = t->kind;
      dummyToken->pos = t->pos;
      dummyToken->col = t->col;
      dummyToken->line = t->line;
      dummyToken->next = nullptr;
      FreeString(dummyToken->val);
      dummyToken->val = CopyString(t->val);
      t = dummyToken;
    }
    la = t;
  }
}

void Parser::ExpectKind(int32_t n) {
  if (la->kind == n) {
    Advance();
  } else {
    ReportSyntaxError(n);
  }
}

void Parser::ExpectWeakly(int32_t n, int32_t follow) {
  if (la->kind == n) {
    Advance();
    return;
  }
  ReportSyntaxError(n);
  while (!InSet(follow)) Advance();
}

bool Parser::AcceptWeakSeparator(int32_t n, int32_t syncFollow, int32_t repFollow) {
  if (la->kind == n) {
    Advance();
    return true;
  }
  if (InSet(repFollow)) return false;
  ReportSyntaxError(n);
  while (!(InSet(syncFollow) || InSet(repFollow) || InSet(SetRow::kWeakSeparatorStop))) Advance();
  return InSet(syncFollow);
}

void Parser::ReportSyntaxError(int32_t n) {
  if (errorDistance >= minErrorDistance) errors->PrintSyntaxError(la->line, la->col, n);
  errorDistance = 0;
}
