// Tests of the atgdump driver, run as a real process: span mode, --tokens mode, and an
// unreadable file. Its --tokens output is also compared with the scanner run in-process.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Scanner.h"

// Declared so that posix_spawn can hand this process's environment to the child.
extern char** environ;

namespace {

// exitCode stays -1 when the spawn failed, the child was killed, or it did not exit normally.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Makes a fresh folder under the gtest temporary folder; the destructor removes each registered
// path and then the folder, which rmdir leaves in place if any unregistered file remains. A failed
// mkdtemp is recorded as a test failure, and the object is still built.
class TempDir {
 public:
  TempDir() {
    std::string pattern = testing::TempDir() + "atgdump_test_XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = buffer.data();
  }
  ~TempDir() {
    for (const auto& file : files_) std::remove(file.c_str());
    rmdir(path_.c_str());
  }
  std::string File(const std::string& name, const std::string& bytes) {
    const std::string file = path_ + "/" + name;
    WriteWholeFile(file, bytes);
    files_.push_back(file);
    return file;
  }
  // Registers a path for removal without creating it, for files the child creates; a path
  // registered twice is removed twice, and the second removal just fails.
  std::string Name(const std::string& name) {
    files_.push_back(path_ + "/" + name);
    return path_ + "/" + name;
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

// Runs atgdump with `args`; stdout through a pipe, stderr into a file.
RunResult RunAtgdump(TempDir& dir, const std::vector<std::string>& args) {
  RunResult result;
  const std::string errFile = dir.Name("stderr.txt");
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  // The child closes the read end, takes the write end as fd 1 and then closes the original, so
  // its only stdout is the pipe; dup2 must come before that close.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  // argv points into argStrings, so these strings must outlive the posix_spawn call.
  std::vector<std::string> argStrings = {ATGDUMP_PATH};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int rc = posix_spawn(&pid, ATGDUMP_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end: read returns 0 only once no write end remains, so without
  // this the loop would run until the deadline.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    ADD_FAILURE() << "posix_spawn failed: " << rc;
    return result;
  }
  // Read until the program closes its output; a program that runs on for a minute (an endless
  // EOF loop, say) is killed and reported instead of hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char buffer[65536];
  bool timedOut = false;
  for (;;) {
    // The time left is recomputed on each pass; when poll times out it returns 0, the loop goes
    // round, and the next pass finds no time left and marks a timeout.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd pfd{pipeFds[0], POLLIN, 0};
    if (poll(&pfd, 1, static_cast<int>(left.count())) == 0) continue;
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    // 0 is the end of the child's output; a read error ends the loop too.
    if (n <= 0) break;
    // The cap of 64 << 20 bytes (67108864) is checked before appending, so the output can pass it
    // by at most one 64 KiB read.
    if (result.out.size() > (64u << 20)) {
      timedOut = true;  // far more output than any test input can give
      break;
    }
    result.out.append(buffer, static_cast<size_t>(n));
  }
  // The killed child is still reaped by waitpid below, and since it did not exit normally its
  // exitCode is -1.
  if (timedOut) {
    kill(pid, SIGKILL);
    ADD_FAILURE() << "atgdump did not finish (killed)";
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.err = ReadWholeFile(errFile);
  return result;
}

// Splits on '\n' with no empty entry after a final line end: "a\nb" and "a\nb\n" both give {"a",
// "b"}, "" gives none, and "\n\n" gives two empty lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));  // an unterminated last line
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Two lowercase digits per byte, high nibble first: 0xE9 gives "e9", and an empty string gives "".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The --tokens lines that the scanner itself gives for `bytes`.
std::vector<std::string> ExpectedTokenLines(const std::string& bytes) {
  Scanner scanner(reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int32_t>(bytes.size()), std::cout);
  std::vector<std::string> lines;
  for (;;) {
    const Token* t = scanner.TakeToken();
    std::ostringstream line;
    line << t->kind << ' ' << t->pos << ' ' << t->line << ' ' << t->col << ' ' << Hex(t->val);
    lines.push_back(line.str());
    if (t->kind == 0) break;
  }
  return lines;
}

// In a token line, kind, pos and col have no leading zeros and line starts at 1; the value may
// have no bytes, so the EOF line ends in a space.
const std::regex kSpanLine("span (-?[0-9]+) (-?[0-9]+) 0x[0-9A-F]{6}");
const std::regex kErrorLine("-- line [0-9]+ col [0-9]+: .+");
const std::regex kTokenLine(
    "(0|[1-9][0-9]*) (0|[1-9][0-9]*) [1-9][0-9]* (0|[1-9][0-9]*) ([0-9a-f]{2})*");

const char kTinyGrammar[] = "COMPILER G\nPRODUCTIONS\nG = A \"x\".\nEND G.\n";

}  // namespace

TEST(AtgdumpTokens, SmallFileExactLines) {
  TempDir dir;
  const std::string file = dir.File("small.atg", "END x\r\n\"a\xE9\" \x01\n$");
  const RunResult r = RunAtgdump(dir, {"--tokens", file});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "19 0 1 1 454e44\n"
            "1 4 1 5 78\n"
            "3 7 2 1 2261e922\n"
            "41 12 2 6 01\n"
            "42 14 3 1 24\n"
            "0 15 3 2 \n");
}

TEST(AtgdumpTokens, EmptyFileGivesOneEofLine) {
  TempDir dir;
  const std::string file = dir.File("empty.atg", "");
  const RunResult r = RunAtgdump(dir, {"--tokens", file});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "0 0 1 1 \n");
}

// The NUL at offset 2 ends the scan: "ab" is followed by EOF at 2 in column 3, and "cd" is never
// scanned.
TEST(AtgdumpTokens, StopsAtTheFirstEofFromANulByte) {
  TempDir dir;
  const std::string file = dir.File("nul.atg", std::string("ab\0cd", 5));
  const RunResult r = RunAtgdump(dir, {"--tokens", file});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "1 0 1 1 6162\n0 2 1 3 \n");
}

TEST(AtgdumpTokens, MatchesTheScannerOnTheDataGrammars) {
  for (const char* name : {"calc.atg", "json.atg"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(GRAMMARS_DIR) + "/" + name;
    const std::string bytes = ReadWholeFile(path);
    ASSERT_FALSE(bytes.empty());
    TempDir dir;
    const RunResult r = RunAtgdump(dir, {"--tokens", path});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    const auto lines = Lines(r.out);
    EXPECT_EQ(lines, ExpectedTokenLines(bytes));
    for (const auto& line : lines) {
      if (!std::regex_match(line, kTokenLine)) ADD_FAILURE() << "bad line: " << line;
    }
    // Exactly one EOF line, the last, at the file's length.
    ASSERT_FALSE(lines.empty());
    // rfind(prefix, 0) == 0 tests that a line starts with the prefix; the EOF prefix also checks
    // that its position equals the file's byte count.
    EXPECT_EQ(lines.back().rfind("0 " + std::to_string(bytes.size()) + " ", 0), 0u) << lines.back();
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      EXPECT_NE(lines[i].rfind("0 ", 0), 0u) << lines[i];
  }
}

// The file's LF count gives EOF's line: a file ending in LF puts EOF at line lf + 1, column 1, and
// otherwise only the start of the line is checked.
TEST(AtgdumpTokens, CalcAtgEndsAtItsLengthWithCrLfLines) {
  const std::string path = std::string(GRAMMARS_DIR) + "/calc.atg";
  const std::string bytes = ReadWholeFile(path);
  ASSERT_NE(bytes.find("\r\n"), std::string::npos);  // the fixture keeps its CR LF line ends
  int lf = 0;
  for (char c : bytes) lf += c == '\n';
  TempDir dir;
  const RunResult r = RunAtgdump(dir, {"--tokens", path});
  const auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  // The file ends with a line end, so EOF stands in column 1 of the line after the last one.
  const bool endsWithLf = !bytes.empty() && bytes.back() == '\n';
  if (endsWithLf) {
    EXPECT_EQ(lines.back(),
              "0 " + std::to_string(bytes.size()) + " " + std::to_string(lf + 1) + " 1 ");
  } else {
    EXPECT_EQ(lines.back().rfind(
                  "0 " + std::to_string(bytes.size()) + " " + std::to_string(lf + 1) + " ", 0),
              0u);
  }
  // "COMPILER" (kind 6) stands at the start of a line of calc.atg, after the comments.
  const size_t at = bytes.find("\r\nCOMPILER ");
  ASSERT_NE(at, std::string::npos);
  int line = 1;
  // The loop runs up to at + 1, the LF just before "COMPILER", so that line end is counted;
  // "COMPILER" itself starts at at + 2.
  for (size_t i = 0; i <= at + 1; ++i) line += bytes[i] == '\n';
  const std::string compilerLine =
      "6 " + std::to_string(at + 2) + " " + std::to_string(line) + " 1 434f4d50494c4552";
  EXPECT_NE(std::find(lines.begin(), lines.end(), compilerLine), lines.end()) << compilerLine;
}

TEST(AtgdumpSpans, TinyGrammarExactSpans) {
  TempDir dir;
  const std::string file = dir.File("tiny.atg", kTinyGrammar);
  const RunResult r = RunAtgdump(dir, {file});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  // "A" at 27 (an identifier symbol up to the blank before the string), "\"x\"" at 29..31.
  EXPECT_EQ(r.out, "span 27 28 0x006EAA\nspan 29 31 0x009696\n");
}

// Bad input still exits 0 with nothing on stderr; the output is all error lines and then all span
// lines, and each span lies inside the file.
TEST(AtgdumpSpans, EveryLineIsAnErrorLineOrASpanLineErrorsFirst) {
  const std::string calc = ReadWholeFile(std::string(GRAMMARS_DIR) + "/calc.atg");
  const std::string json = ReadWholeFile(std::string(GRAMMARS_DIR) + "/json.atg");
  TempDir dir;
  const struct {
    const char* name;
    std::string bytes;
    bool expectErrors;
  } cases[] = {
      {"calc.atg", calc, false},
      {"json.atg", json, false},
      {"broken.atg", "COMPILER\n= = .\n", true},
      {"empty.atg", "", true},
      {"garbage.atg", "\xEF\xBB\xBF\x01\x02 'ab' \"cut\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(c.name, c.bytes);
    const RunResult r = RunAtgdump(dir, {file});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    if (!r.out.empty()) {
      EXPECT_EQ(r.out.back(), '\n');
    }
    bool seenSpan = false;
    int errors = 0, spans = 0;
    for (const auto& line : Lines(r.out)) {
      std::smatch m;
      if (std::regex_match(line, m, kSpanLine)) {
        seenSpan = true;
        ++spans;
        const long start = std::stol(m[1]), end = std::stol(m[2]);
        EXPECT_GE(start, 0) << line;
        EXPECT_GE(end, start - 1) << line;  // an empty span has end = start - 1
        EXPECT_LT(end, static_cast<long>(c.bytes.size())) << line;
      } else if (std::regex_match(line, kErrorLine)) {
        EXPECT_FALSE(seenSpan) << "error line after a span line: " << line;
        ++errors;
      } else {
        ADD_FAILURE() << "unexpected line: " << line;
      }
    }
    if (c.expectErrors) {
      EXPECT_GT(errors, 0);
    } else {
      EXPECT_EQ(errors, 0);
      EXPECT_GT(spans, 0);
    }
  }
}

// Both a missing file, whose name has blanks, and a folder must give exit code 1, no stdout, and
// one stderr line holding the whole path, in both modes.
TEST(AtgdumpFailure, UnreadableFileNamesItOnStderrAndExits1) {
  TempDir dir;
  const std::string missing = dir.Path() + "/no such file.atg";
  const std::string directory = dir.Path();
  for (const auto& path : {missing, directory}) {
    for (const bool tokens : {false, true}) {
      SCOPED_TRACE(testing::Message() << path << (tokens ? " --tokens" : ""));
      const RunResult r = tokens ? RunAtgdump(dir, {"--tokens", path}) : RunAtgdump(dir, {path});
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.out, "");
      const auto lines = Lines(r.err);
      ASSERT_EQ(lines.size(), 1u) << r.err;
      EXPECT_EQ(r.err.back(), '\n');
      EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    }
  }
}

// The exit code must be non-zero but not -1, so the driver exited by itself and was not killed;
// each wrong usage must also write something to stderr.
TEST(AtgdumpFailure, WrongUsageIsAFailureWithoutOutput) {
  TempDir dir;
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--tokens"}, {"a", "b"}, {"--tokens", "a", "b"}}) {
    const RunResult r = RunAtgdump(dir, args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.exitCode, -1);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(r.err.empty());
  }
}
