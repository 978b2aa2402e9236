#pragma once
// The parser's constant token-kind sets: row r holds kind k when ParserSets[r][k] is 1.

#include "Token.h"

inline constexpr int kParserSetRows = 19;
extern const unsigned char (&ParserSets)[kParserSetRows][TokenKind::count];
