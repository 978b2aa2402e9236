#pragma once
// Writes well-formed grammars in the grammar language, for the reader's benchmarks and for
// trying the editor on big texts. The text depends only on the arguments, so a run can be
// repeated exactly. Lines end in a single line feed, as in the editor's text.

#include <cstddef>
#include <cstdint>
#include <string>

// A grammar of about `targetBytes` bytes that uses every section of the language (global code,
// IGNORECASE, CHARACTERS with ranges and set arithmetic, TOKENS with CONTEXT, PRAGMAS with a
// semantic action, COMMENTS with NESTED, IGNORE, PRODUCTIONS) and every construct of a rule
// (attributes of both kinds, semantic actions, alternatives, the three kinds of brackets, WEAK,
// SYNC, ANY, IF resolvers), with line and block comments between them. Small targets still get
// the fixed head and tail, about 2 KB.
std::string GenerateGrammar(std::size_t targetBytes, uint64_t seed);

// A grammar whose one rule holds a single semantic action of about `targetBytes` bytes of C++.
std::string GenerateHugeActionGrammar(std::size_t targetBytes, uint64_t seed);

// A grammar of about `targetBytes` bytes made of deep bracket nesting: one rule whose groups
// nest `towerDepth` levels deep, then rules in which many small groups sit `forestDepth` levels
// deep, as many as fill the size.
std::string GenerateDeepNestingGrammar(std::size_t targetBytes, int towerDepth, int forestDepth);
