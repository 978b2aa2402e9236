#include "ParserSets.h"

#include <initializer_list>

namespace {
using namespace TokenKind;

struct Row {
  unsigned char in[count] = {};
};

constexpr Row Of(std::initializer_list<int> kinds) {
  Row row;
  for (int k : kinds) row.in[k] = 1;
  return row;
}

// Every terminal from ident to noSym except the given kinds (EOF and the pragma never).
constexpr Row AllBut(std::initializer_list<int> kinds) {
  Row row;
  for (int k = ident; k <= noSym; ++k) row.in[k] = 1;
  for (int k : kinds) row.in[k] = 0;
  return row;
}

constexpr Row kTermStart = Of({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC, IF,
                               lparPoint});
constexpr Row kFactorStart = Of({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC,
                                 lparPoint});

constexpr Row kRows[kParserSetRows] = {
    /*  0 stop set of a weak separator */ Of({EOF_, PRODUCTIONS, equal}),
    /*  1 before COMPILER */ AllBut({COMPILER}),
    /*  2 after the grammar's name */
    AllBut({IGNORECASE, CHARACTERS, TOKENS, PRAGMAS, COMMENTS, IGNORE, PRODUCTIONS}),
    /*  3 after the weak "=" of a rule */
    Of({EOF_, ident, string, char_, PRODUCTIONS, equal, point, ANY, bar, WEAK, lpar, lbrack,
        lbrace, SYNC, IF, lparPoint}),
    /*  4 after the weak "." of a rule */ Of({EOF_, ident, PRODUCTIONS, equal, END}),
    /*  5 repeat-follow of TokenExpr */
    Of({COMMENTS, TO, NESTED, IGNORE, PRODUCTIONS, point, rpar, rbrack, rbrace}),
    /*  6 sync-follow of TokenExpr; start of a further TokenFactor */
    Of({ident, string, char_, lpar, lbrack, lbrace}),
    /*  7 body of "<" attributes */ AllBut({greater}),
    /*  8 */ AllBut({badString, greater}),
    /*  9 body of "<." attributes */ AllBut({pointGreater}),
    /* 10 */ AllBut({badString, pointGreater}),
    /* 11 body of a semantic action */ AllBut({pointRpar}),
    /* 12 */ AllBut({badString, lparPoint, pointRpar}),
    /* 13 repeat-follow of Expression */ Of({point, rpar, rbrack, rbrace}),
    /* 14 sync-follow of Expression */
    Of({ident, string, char_, point, ANY, bar, WEAK, lpar, rpar, lbrack, rbrack, lbrace, rbrace,
        SYNC, IF, lparPoint}),
    /* 15 start of a non-empty Term */ kTermStart,
    /* 16 start of a further Factor */ kFactorStart,
    /* 17 what may follow an empty Term */ Of({point, bar, rpar, rbrack, rbrace}),
    /* 18 body of a resolver's condition */ AllBut({rpar}),
};

struct Table {
  unsigned char cells[kParserSetRows][count] = {};
  constexpr Table() {
    for (int r = 0; r < kParserSetRows; ++r)
      for (int k = 0; k < count; ++k) cells[r][k] = kRows[r].in[k];
  }
};
constexpr Table kTable;
}  // namespace

const unsigned char (&ParserSets)[kParserSetRows][TokenKind::count] = kTable.cells;
