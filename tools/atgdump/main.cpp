// atgdump: runs the grammar reader over a file's raw bytes.
//   atgdump FILE           the reader's error lines, then one "span <start> <end> 0x<RRGGBB-word>"
//                          line per colour span, in order
//   atgdump --tokens FILE  one "<kind> <pos> <line> <col> <hex text>" line per token, up to
//                          and including the first EOF

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "Parser.h"
#include "Scanner.h"

namespace {
bool ReadFile(const char* path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // The iterators read the file buffer directly, so a read error (a directory, say) comes
  // out of the buffer as an exception instead of setting the stream's state.
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

// The reader prints to std::cout, which (synchronised with stdio, as by default) writes through
// standard output's own buffer: its lines and ours keep their order.
void DumpTokens(const std::vector<unsigned char>& bytes) {
  Scanner scanner(bytes.data(), static_cast<int32_t>(bytes.size()), std::cout);
  for (;;) {
    const Token* token = scanner.TakeToken();
    std::printf("%d %d %d %d ", token->kind, token->pos, token->line, token->col);
    for (const char* c = token->val; *c != '\0'; ++c)
      std::printf("%02x", static_cast<unsigned char>(*c));
    std::printf("\n");
    if (token->kind == TokenKind::EOF_) break;
  }
}

void DumpSpans(const std::vector<unsigned char>& bytes) {
  Scanner scanner(bytes.data(), static_cast<int32_t>(bytes.size()), std::cout);
  Parser parser(&scanner, std::cout);
  parser.Parse();
  for (const SYNTOBJ& span : parser.spans)
    std::printf("span %d %d 0x%06X\n", span.nStart, span.nEnd, span.clrText);
}
}  // namespace

int main(int argc, char** argv) {
  const bool tokens = argc == 3 && std::strcmp(argv[1], "--tokens") == 0;
  if (!(argc == 2 || tokens)) {
    std::fprintf(stderr, "usage: atgdump [--tokens] FILE\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  std::vector<unsigned char> bytes;
  errno = 0;
  if (!ReadFile(path, bytes)) {
    std::fprintf(stderr, "atgdump: cannot read %s: %s\n", path,
                 std::strerror(errno != 0 ? errno : EIO));
    return 1;
  }
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    std::fprintf(stderr, "atgdump: cannot read %s: %s\n", path, std::strerror(EFBIG));
    return 1;
  }
  if (tokens) {
    DumpTokens(bytes);
  } else {
    DumpSpans(bytes);
  }
  return 0;
}
