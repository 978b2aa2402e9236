#pragma once
// The parser's constant token-kind sets: row r holds kind k when ParserSets[r][k] is 1.

#include "Token.h"

// The rows, named by their use. Rows 8, 10 and 12 belong to the table but no production asks
// them.
namespace SetRow {
enum : int32_t {
  kWeakSeparatorStop,      // stop set of a weak separator
  kBeforeCompiler,         // passed over before COMPILER
  kBeforeSections,         // passed over after the grammar's name
  kAfterRuleEqual,         // follow of the weak "=" of a rule
  kAfterRulePoint,         // follow of the weak "." of a rule
  kTokenExprRepeatFollow,  // repeat-follow of TokenExpr
  kTokenFactorStart,       // sync-follow of TokenExpr; start of a further TokenFactor
  kAttrBody,               // body of "<" attributes
  kAttrBodyNoBadString,
  kAttrDotBody,  // body of "<." attributes
  kAttrDotBodyNoBadString,
  kSemTextBody,  // body of a semantic action
  kSemTextBodyNoBadStringOrOpener,
  kExpressionRepeatFollow,  // repeat-follow of Expression
  kExpressionSyncFollow,    // sync-follow of Expression
  kTermStart,               // start of a non-empty Term
  kFactorStart,             // start of a further Factor
  kEmptyTermFollow,         // what may follow an empty Term
  kConditionBody,           // body of a resolver's condition
  kCount
};
}  // namespace SetRow

inline constexpr int kParserSetRows = SetRow::kCount;
static_assert(kParserSetRows == 19);
extern const unsigned char (&ParserSets)[kParserSetRows][TokenKind::count];
