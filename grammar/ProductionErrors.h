#pragma once
// The numbers of the syntax errors that the productions report themselves, and their messages,
// from the one table in ProductionErrors.def.

#include <cstdint>
#include <iterator>

#include "Token.h"

namespace ProductionError {
enum : int32_t {
  kBeforeFirst = TokenKind::maxTerminal,  // errors 0 to 41 name the token kind expected
#define PRODUCTION_ERROR(name, message) name,
#include "ProductionErrors.def"
  kEnd
};

inline constexpr const char* kMessages[] = {
#define PRODUCTION_ERROR(name, message) message,
#include "ProductionErrors.def"
};
static_assert(std::size(kMessages) == kEnd - kBeforeFirst - 1);

// The message of production error n, kBeforeFirst < n < kEnd.
constexpr const char* Message(int32_t n) { return kMessages[n - kBeforeFirst - 1]; }
}  // namespace ProductionError
