/*
 * Builds, at compile time, the parser's constant sets of token kinds, one row per SetRow entry and
 * one byte per token kind. Each row either lists the kinds it holds (Of) or lists the kinds it
 * leaves out of the terminal range (AllBut). Table then copies the rows into one plain
 * two-dimensional array, which ParserSets refers to.
 */
#include "ParserSets.h"

#include <array>
#include <initializer_list>

namespace {
using namespace TokenKind;

struct Row {
  // One byte per kind, 1 when the kind is held; kinds not listed stay 0.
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
  // The exclusions come after the range is filled, so a kind given here ends at 0 even when it
  // lies inside the range.
  for (int k : kinds) row.in[k] = 0;
  return row;
}

constexpr std::array<Row, kParserSetRows> kAllRows = [] {
  using namespace SetRow;
  std::array<Row, kParserSetRows> rows{};
  rows[kWeakSeparatorStop] = Of({EOF_, PRODUCTIONS, equal});
  rows[kBeforeCompiler] = AllBut({COMPILER});
  rows[kBeforeSections] =
      AllBut({IGNORECASE, CHARACTERS, TOKENS, PRAGMAS, COMMENTS, IGNORE, PRODUCTIONS});
  rows[kAfterRuleEqual] = Of({EOF_, ident, string, char_, PRODUCTIONS, equal, point, ANY, bar, WEAK,
                              lpar, lbrack, lbrace, SYNC, IF, lparPoint});
  rows[kAfterRulePoint] = Of({EOF_, ident, PRODUCTIONS, equal, END});
  rows[kTokenExprRepeatFollow] =
      Of({COMMENTS, TO, NESTED, IGNORE, PRODUCTIONS, point, rpar, rbrack, rbrace});
  rows[kTokenFactorStart] = Of({ident, string, char_, lpar, lbrack, lbrace});
  // Passes everything but ">", so an attribute loop over "<a, b>" advances past a, the comma and
  // b, then stops at ">" for ExpectKind.
  rows[kAttrBody] = AllBut({greater});
  rows[kAttrBodyNoBadString] = AllBut({badString, greater});
  rows[kAttrDotBody] = AllBut({pointGreater});
  rows[kAttrDotBodyNoBadString] = AllBut({badString, pointGreater});
  rows[kSemTextBody] = AllBut({pointRpar});
  rows[kSemTextBodyNoBadStringOrOpener] = AllBut({badString, lparPoint, pointRpar});
  rows[kExpressionRepeatFollow] = Of({point, rpar, rbrack, rbrace});
  rows[kExpressionSyncFollow] = Of({ident, string, char_, point, ANY, bar, WEAK, lpar, rpar, lbrack,
                                    rbrack, lbrace, rbrace, SYNC, IF, lparPoint});
  rows[kTermStart] =
      Of({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC, IF, lparPoint});
  rows[kFactorStart] = Of({ident, string, char_, ANY, WEAK, lpar, lbrack, lbrace, SYNC, lparPoint});
  rows[kEmptyTermFollow] = Of({point, bar, rpar, rbrack, rbrace});
  rows[kConditionBody] = AllBut({rpar});
  return rows;
}();

struct Table {
  // A plain array rather than an array of Row, so that ParserSets can bind to it as unsigned
  // char[rows][kinds].
  unsigned char cells[kParserSetRows][count] = {};
  constexpr Table() {
    for (int r = 0; r < kParserSetRows; ++r)
      for (int k = 0; k < count; ++k) cells[r][k] = kAllRows[r].in[k];
  }
};
constexpr Table kTable;
}  // namespace

const unsigned char (&ParserSets)[kParserSetRows][TokenKind::count] = kTable.cells;
