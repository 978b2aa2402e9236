// The re-parse that resumes at a checkpoint before the changes and stops where it is back in
// step: after every edit its spans are exactly those of a whole parse of the new text, its
// syntax-error lines those the whole parse prints over the stretch it re-read, and it reads no
// more than the changes can reach.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GrammarGenerator.h"
#include "ParseResult.h"
#include "ReparseOracle.h"
#include "ResumableParse.h"
#include "ValidGrammarGenerator.h"

namespace {

using reparse_oracle::WholeParse;

// The shared text under edit, with the test's own ways of naming a place in it.
class EditedText : public reparse_oracle::EditedText {
 public:
  using reparse_oracle::EditedText::EditedText;

  // The first `old` becomes `with`: only the bytes between what both begin and end with change.
  void Replace(std::string_view old, std::string_view with) {
    size_t same = 0;
    while (same < old.size() && same < with.size() && old[same] == with[same]) ++same;
    size_t sameEnd = 0;
    while (sameEnd < old.size() - same && sameEnd < with.size() - same &&
           old[old.size() - 1 - sameEnd] == with[with.size() - 1 - sameEnd])
      ++sameEnd;
    const size_t at = Find(old) + same;
    Erase(at, old.size() - same - sameEnd);
    Insert(at, with.substr(same, with.size() - same - sameEnd));
  }

  size_t Find(std::string_view needle) const {
    const size_t at = Text().find(needle);
    EXPECT_NE(at, std::string::npos) << needle;
    return at;
  }
};

// The last re-parse gave the spans of a whole parse of the text as it now is, and printed the
// lines the whole parse prints over the stretch the re-parse read.
testing::AssertionResult LikeAWholeParse(const EditedText& edited) {
  const WholeParse whole(edited.Text());
  if (edited.Spans() != whole.spans)
    return testing::AssertionFailure()
           << "the spans differ from the whole parse's: " << testing::PrintToString(edited.Spans())
           << " against " << testing::PrintToString(whole.spans);
  const ResumableParse::Reading read = edited.LastReading();
  const std::optional<std::string> lines = whole.PrintedBetween(read.from, read.to);
  if (!lines)
    return testing::AssertionFailure()
           << "the re-parse read from " << read.from << " to " << read.to
           << ", which are not both checkpoints of the whole parse";
  if (edited.Output() != *lines)
    return testing::AssertionFailure() << "it printed\n"
                                       << edited.Output() << "where the whole parse printed\n"
                                       << *lines << "(all of it:\n"
                                       << whole.printed << ")";
  return testing::AssertionSuccess();
}

// ---- Cases

// Every section that holds checkpoints, with a rule that has attributes and an action last.
const std::string kGrammar =
    "COMPILER G\n"
    "CHARACTERS\n"
    "  letter = 'a' .. 'z' .\n"
    "  digit = \"0123456789\" .\n"
    "TOKENS\n"
    "  ident = letter {letter | digit} .\n"
    "  number = digit {digit} .\n"
    "PRAGMAS\n"
    "  option = '$' letter . (. Option(); .)\n"
    "PRODUCTIONS\n"
    "  G = A B .\n"
    "  A = ident [ '=' number ] .\n"
    "  B = { '(' A ')' } .\n"
    "  C<int x> = (. x = 1; .) A .\n"
    "END G .\n";

struct EditCase {
  const char* name;
  // The edit: `old` (its first occurrence) becomes `with`.
  const char* old;
  const char* with;
  // Where the re-parse must begin and stop: the first occurrence of a text in the new text;
  // "" is the text's beginning and end.
  const char* from;
  const char* to;
};

class ResumableParseCase : public testing::TestWithParam<EditCase> {};

TEST_P(ResumableParseCase, GivesTheWholeParsesSpansReadingOnlyWhatTheEditReaches) {
  const EditCase& c = GetParam();
  EditedText edited(kGrammar);
  edited.Replace(c.old, c.with);
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  const auto at = [&](std::string_view needle, size_t otherwise) {
    return static_cast<int32_t>(needle.empty() ? otherwise : edited.Find(needle));
  };
  EXPECT_EQ(edited.LastReading().from, at(c.from, 0));
  EXPECT_EQ(edited.LastReading().to, at(c.to, edited.Text().size()));
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ResumableParseCase,
    testing::Values(
        // Before the first checkpoint: from the beginning, but back in step at once.
        EditCase{"BeforeTheFirstCheckpoint", "COMPILER G", "COMPILER Gx", "", "letter ="},
        EditCase{"InCharacters", "'z'", "'y'", "letter =", "digit ="},
        EditCase{"InTokens", "digit {digit}", "digit {digit} | letter", "number =", "option ="},
        EditCase{"InPragmas", "Option();", "Option(1);", "option =", "G = A"},
        EditCase{"InARule", "number ]", "number | ident ]", "A = ident", "B ="},
        // At A's checkpoint the scanner had read the name and the blank that ends it.
        EditCase{"RightAfterARulesName", "A = ident", "Ab = ident", "G = A", "B ="},
        EditCase{"JustPastWhatTheScannerReadAtARulesName", "A = ident", "A (. .) = ident", "A (.",
                 "B ="},
        EditCase{"DeletingAWholeRule", "  B = { '(' A ')' } .\n", "", "A = ident", "C<"},
        EditCase{"AClosedCommentBetweenRules", "  B =", "/* c */ B =", "A = ident", "B ="},
        EditCase{"InTheLastRule", "x = 1;", "x = 2;", "C<", ""},
        EditCase{"AfterEnd", "END G .\n", "END G . junk", "C<", ""},
        // Everything after it is a comment now: nothing to meet, read to the end.
        EditCase{"OpeningACommentThatNeverCloses", "  B =", "/*  B =", "A = ident", ""},
        EditCase{"ARuleTurnedIntoADeclarationSection", "  B =", "TOKENS B =", "A = ident", ""}),
    [](const testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(ResumableParse, BackInStepAfterTheCommentThatSwallowedTheRestIsTakenBack) {
  EditedText edited(kGrammar);
  const std::vector<SYNTOBJ> before = edited.Spans();
  const size_t at = edited.Find("  B =");
  edited.Insert(at, "/*");
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  edited.Erase(at, 2);
  edited.Reparse();
  EXPECT_EQ(edited.Spans(), before);
  // The rules after the comment's place are read again, since the parse before had none there.
  EXPECT_EQ(edited.LastReading().to, static_cast<int32_t>(kGrammar.size()));
  // From then on an edit is back to reading one rule.
  edited.Replace("'('", "'['");
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  EXPECT_EQ(edited.LastReading().to, static_cast<int32_t>(edited.Find("C<")));
}

TEST(ResumableParse, ChangesFarApartReadFromBeforeTheFirstToAfterTheLast) {
  EditedText edited(kGrammar);
  edited.Replace("'z'", "'y'");
  edited.Replace("number ]", "number | ident ]");
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  EXPECT_EQ(edited.LastReading().from, static_cast<int32_t>(edited.Find("letter =")));
  EXPECT_EQ(edited.LastReading().to, static_cast<int32_t>(edited.Find("B =")));
}

TEST(ResumableParse, AChangeThatTakesBackItselfBeforeTheReparseChangesNothing) {
  EditedText edited(kGrammar);
  const std::vector<SYNTOBJ> before = edited.Spans();
  const size_t at = edited.Find("B =");
  edited.Insert(at, "/*");
  edited.Erase(at, 2);
  edited.Reparse();
  EXPECT_EQ(edited.Spans(), before);
}

// Texts that end in an identifier that begins a rule or a declaration, and bytes written at the
// end that make it a keyword, so that it no longer begins one.
struct EndCase {
  const char* name;
  const char* text;
  const char* written;
};

class WritingAtTheEnd : public testing::TestWithParam<EndCase> {};

TEST_P(WritingAtTheEnd, PastedAtOnceOrTypedAByteAtATime) {
  const EndCase& c = GetParam();
  EditedText pasted(c.text);
  pasted.Insert(pasted.Text().size(), c.written);
  pasted.Reparse();
  EXPECT_TRUE(LikeAWholeParse(pasted)) << "pasted";
  EditedText typed(c.text);
  for (const char byte : std::string_view(c.written)) {
    typed.Insert(typed.Text().size(), std::string_view(&byte, 1));
    typed.Reparse();
    EXPECT_TRUE(LikeAWholeParse(typed)) << "typed up to " << typed.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WritingAtTheEnd,
    testing::Values(EndCase{"If", "COMPILER\nPRODUCTIONS\nr=)I", "F r b"},
                    EndCase{"Weak", "COMPILER\nPRODUCTIONS\nr=)WEA", "K r b"},
                    EndCase{"Sync", "COMPILER\nPRODUCTIONS\nr=)SYN", "C r b"},
                    EndCase{"Any", "COMPILER\nPRODUCTIONS\nr=)AN", "Y r b"},
                    EndCase{"Characters", "COMPILER G\nTOKENS\n t = \"a\" .\nCHARACTER", "S d"}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Two edits, each followed by a re-parse: the first stops where it is back in step, the second
// resumes at a checkpoint after that place, whose line and column the first edit moved.
struct TwoEditsCase {
  const char* name;
  const char* text;
  // Each edit: `old` (its first occurrence) becomes `with`.
  const char* old1;
  const char* with1;
  const char* old2;
  const char* with2;
};

class ResumedAfterAnEarlierStop : public testing::TestWithParam<TwoEditsCase> {};

TEST_P(ResumedAfterAnEarlierStop, PrintsTheWholeParsesLinesAndColumns) {
  const TwoEditsCase& c = GetParam();
  EditedText edited(c.text);
  edited.Replace(c.old1, c.with1);
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  edited.Replace(c.old2, c.with2);
  edited.Reparse();
  EXPECT_TRUE(LikeAWholeParse(edited));
  EXPECT_GT(edited.LastReading().from, 0);
  EXPECT_NE(edited.Output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, ResumedAfterAnEarlierStop,
    testing::Values(
        // A line end inserted before everything; then a CR that ends a line no longer does.
        TwoEditsCase{"ALineEndAtTheStart", "COMPILER PRAGMAS e=\"\".t\r\n", "COMPILER",
                     "\nCOMPILER", "\r\n", "\r\x84\n"},
        TwoEditsCase{"ALineEndErasedBeforeTheLineOfTheCheckpoint",
                     "COMPILER G PRODUCTIONS\nA = a .\nB = b . C = ) .\n", ".\nB", ". B", ") .",
                     ") ) ."},
        TwoEditsCase{"BytesInsertedOnTheLineOfTheCheckpoint",
                     "COMPILER G PRODUCTIONS A = a . B = b . C = ) .", "a .", "aaa .", ") .",
                     ") ) ."},
        TwoEditsCase{"BytesErasedOnAnEarlierLine",
                     "COMPILER G PRODUCTIONS A = abc . B = b .\nC = d . D = ) .", "abc", "a", ") .",
                     ") ) ."}),
    [](const testing::TestParamInfo<TwoEditsCase>& info) { return info.param.name; });

// ---- Random edits

// Bytes that mean something to the reader, many of them in pairs that open and close.
// clang-format off
constexpr const char* kPieces[] = {
    ".",  "=",  "(",  ")",  "[",  "]",    "{",     "}",         "\"",    "'",       "/",
    "*",  "<",  ">",  "|",  "+",  "-",    "..",    "(.",        ".)",    "<.",      ".>",
    "/*", "*/", "//", "\n", "\r", "\r\n", " ",     "\t",        "x",     "ident",   "R1",
    "$p", "\"s\"", "'c'", "'\\n'", "ANY", "WEAK", "SYNC", "IF (", "CONTEXT", "COMPILER",
    "CHARACTERS", "TOKENS", "PRAGMAS", "COMMENTS FROM", "IGNORE", "PRODUCTIONS", "END",
    "A = b .", "\nR = a | 'b' .\n", " (. x(); .) "};

// What is written at the text's end: the rest of a keyword that an identifier there may begin,
// and the start of a rule or declaration.
constexpr const char* kWrittenAtTheEnd[] = {
    "F r b", "F (x) y .", "EAK x", "NC .", "Y r", "HARACTERS x", "OKENS", "RAGMAS",
    "ND G .", "GNORE", " = a | b .", "\nR = a", " (. x(); .)", "/* c", "\"s", " x"};
// clang-format on

// Runs edits on a text, each step one edit or a burst of several before one re-parse, and
// now and then takes steps back as an undo does. Now and then it writes at the text's end,
// pasting or typing a byte a step.
class RandomEditor {
 public:
  RandomEditor(EditedText& edited, uint32_t seed) : edited_(edited), random_(seed) {}

  void Step() {
    if (!typing_.empty()) {
      TypeAtTheEnd();
      return;
    }
    const size_t kind = Below(100);
    if (!history_.empty() && kind < 15) {
      Undo(Below(100) < 20 ? history_.size() : 1);
      return;
    }
    if (kind < 19) {
      typing_ = kWrittenAtTheEnd[Below(std::size(kWrittenAtTheEnd))];
      TypeAtTheEnd();
      return;
    }
    history_.emplace_back();
    if (kind < 23) {
      Insert(edited_.Text().size(),
             Below(2) == 0 ? kWrittenAtTheEnd[Below(std::size(kWrittenAtTheEnd))] : Bytes());
      return;
    }
    for (size_t edits = Below(100) < 70 ? 1 : 2 + Below(4); edits > 0; --edits) Edit();
  }

 private:
  struct Change {
    size_t offset;
    std::string erased;   // the bytes an erasure took
    size_t inserted = 0;  // the length an insertion added
  };

  size_t Below(size_t n) { return static_cast<size_t>(random_() % n); }

  // The next byte of `typing_`, as a step of its own.
  void TypeAtTheEnd() {
    history_.emplace_back();
    Insert(edited_.Text().size(), typing_.substr(0, 1));
    typing_.erase(0, 1);
  }

  // An offset into the text, the very start and end more often than the rest.
  size_t Offset() {
    const size_t length = edited_.Text().size();
    switch (Below(12)) {
      case 0: return 0;
      case 1: return length;
      default: return Below(length + 1);
    }
  }

  std::string Bytes() {
    std::string bytes;
    for (size_t pieces = 1 + Below(3); pieces > 0; --pieces) {
      if (Below(100) < 8) {
        bytes += static_cast<char>(1 + Below(255));  // any byte but NUL
      } else {
        bytes += kPieces[Below(std::size(kPieces))];
      }
    }
    return bytes;
  }

  void Insert(size_t offset, const std::string& bytes) {
    edited_.Insert(offset, bytes);
    history_.back().push_back(Change{offset, {}, bytes.size()});
  }
  void Erase(size_t offset, size_t count) {
    count = std::min(count, edited_.Text().size() - offset);
    history_.back().push_back(Change{offset, edited_.Text().substr(offset, count), 0});
    edited_.Erase(offset, count);
  }

  void Edit() {
    const size_t at = Offset();
    const size_t kind = Below(100);
    if (kind < 40) {
      Insert(at, Bytes());
    } else if (kind < 70) {
      Erase(at, 1 + Below(4));
    } else if (kind < 78) {
      Erase(at, 1 + Below(200));
    } else if (kind < 92) {
      Erase(at, 1 + Below(8));
      Insert(at, Bytes());
    } else {
      EraseRule(at);
    }
  }

  // From the line after `at` through the next period that ends a line: about one rule or
  // declaration.
  void EraseRule(size_t at) {
    const std::string& text = edited_.Text();
    const size_t lineStart = text.find('\n', at);
    if (lineStart == std::string::npos) return;
    const size_t end = text.find(".\n", lineStart + 1);
    if (end == std::string::npos) return;
    Erase(lineStart + 1, end + 1 - (lineStart + 1));
  }

  // Takes back the newest `steps` steps, each change in reverse order, as one step.
  void Undo(size_t steps) {
    for (; steps > 0; --steps) {
      for (auto change = history_.back().rbegin(); change != history_.back().rend(); ++change) {
        if (change->inserted > 0) edited_.Erase(change->offset, change->inserted);
        if (!change->erased.empty()) edited_.Insert(change->offset, change->erased);
      }
      history_.pop_back();
    }
  }

  EditedText& edited_;
  std::mt19937 random_;
  std::vector<std::vector<Change>> history_;
  std::string typing_;  // what is still to be typed at the end
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A grammar with syntax errors before its last rule (periods and a bracket missing, stray
// brackets, a byte that starts no token), each within a declaration or rule that the parse gets
// past, and an identifier at the very end. Its rules come many times over, so that most edits
// leave rules after them to meet.
std::string FaultyGrammar() {
  std::string text =
      "COMPILER G\n"
      "CHARACTERS\n"
      "  letter = 'a' .. 'z' .\n"
      "  digit = \"0123456789\"\n"
      "TOKENS\n"
      "  ident = letter {letter | digit} .\n"
      "  number = digit {digit} ) .\n"
      "PRODUCTIONS\n";
  for (int i = 0; i < 10; ++i) {
    text +=
        "  G = A B .\n"
        "  A = ident [ '=' number .\n"
        "  B = { '(' A ')' } # .\n"
        "  C = ) A .\n"
        "  D = A | ] B .\n"
        "  E = [ A | B ] { C } .\n"
        "  F = ( A | ) B .\n"
        "  H<int x> = (. x = 1; .) A .\n"
        "  J = \"j\" [ K ] .\n"
        "  K = 'k' | L .\n"
        "  L = IF (x) A | B .\n"
        "  M = WEAK A SYNC B .\n"
        "  N = ANY | C .\n";
  }
  return text + "  I";
}

struct RandomCase {
  const char* name;
  std::string (*text)();
};

class ResumableParseRandomEdits : public testing::TestWithParam<RandomCase> {};

TEST_P(ResumableParseRandomEdits, EveryReparseIsLikeAWholeParse) {
  const std::string original = GetParam().text();
  ASSERT_FALSE(original.empty());
  int steps = 0, resumed = 0, stopped = 0;
  for (const uint32_t seed : {1u, 2u, 3u}) {
    EditedText edited(original);
    RandomEditor editor(edited, seed);
    for (int step = 1; step <= RANDOM_EDIT_STEPS; ++step) {
      editor.Step();
      edited.Reparse();
      ASSERT_TRUE(LikeAWholeParse(edited)) << "seed " << seed << ", step " << step << ", text of "
                                           << edited.Text().size() << " bytes";
      ++steps;
      if (edited.LastReading().from > 0) ++resumed;
      if (edited.LastReading().to < static_cast<int32_t>(edited.Text().size())) ++stopped;
    }
  }
  // Were the re-parses whole ones, the test would prove nothing. Many random edits leave a
  // comment, string or action open to the end, so that every later re-parse reads on to it.
  EXPECT_GT(resumed * 10, steps);
  EXPECT_GT(stopped * 20, steps);
}

INSTANTIATE_TEST_SUITE_P(
    Grammars, ResumableParseRandomEdits,
    testing::Values(
        RandomCase{"Calc", [] { return ReadWholeFile(std::string(GRAMMARS_DIR) + "/calc.atg"); }},
        RandomCase{"Json", [] { return ReadWholeFile(std::string(GRAMMARS_DIR) + "/json.atg"); }},
        RandomCase{"Generated", [] { return GenerateGrammar(12 * 1024, 7); }},
        // A small grammar with CR LF line ends, pragmas and comments between all tokens.
        RandomCase{"WellFormed",
                   [] {
                     ValidGrammarGenerator generator(11);
                     std::string text;
                     for (int i = 0; i < 50; ++i) {
                       std::string next = generator.Next().text;
                       if (next.size() > text.size()) text = std::move(next);
                     }
                     return text;
                   }},
        RandomCase{"EndingInAnIdentifier",
                   [] {
                     const std::string calc =
                         ReadWholeFile(std::string(GRAMMARS_DIR) + "/calc.atg");
                     return calc.substr(0, calc.rfind("END")) + "I";
                   }},
        RandomCase{"SyntaxErrorsBeforeTheLastRule", FaultyGrammar}),
    [](const testing::TestParamInfo<RandomCase>& info) { return info.param.name; });

}  // namespace
