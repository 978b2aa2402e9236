// make_grammar: writes a generated grammar of about the given size, for trying the editor and
// the reader on big texts.
//   make_grammar SIZE FILE [SEED]    SIZE in bytes, or with a K or M suffix (1024 and 1024^2)

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "GrammarGenerator.h"

namespace {
std::optional<uint64_t> ParseCount(const char* text, bool allowSuffix) {
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || end == text || text[0] == '-') return std::nullopt;
  uint64_t scale = 1;
  if (allowSuffix && (*end == 'K' || *end == 'k')) {
    scale = 1024;
    ++end;
  } else if (allowSuffix && (*end == 'M' || *end == 'm')) {
    scale = 1024 * 1024;
    ++end;
  }
  if (*end != '\0') return std::nullopt;
  return value * scale;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make_grammar SIZE[K|M] FILE [SEED]\n");
    return 2;
  }
  const std::optional<uint64_t> size = ParseCount(argv[1], true);
  const std::optional<uint64_t> seed = argc == 4 ? ParseCount(argv[3], false) : 1;
  // The reader takes a signed 32-bit length.
  if (!size || *size > INT32_MAX || !seed) {
    std::fprintf(stderr, "make_grammar: bad size or seed\n");
    return 2;
  }
  const std::string grammar = GenerateGrammar(*size, *seed);
  std::ofstream file(argv[2], std::ios::binary);
  file.write(grammar.data(), static_cast<std::streamsize>(grammar.size()));
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_grammar: cannot write %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  std::printf("%s: %zu bytes\n", argv[2], grammar.size());
  return 0;
}
