// Deeply nested texts: up to the parser's nesting limit every group is parsed in full; deeper
// groups are passed over whole, and even a million open brackets parse on a normal 8 MB stack.

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "ParseResult.h"

namespace {
using namespace SpanColor;

// Every parse in these tests runs on a thread with this stack, so a pass shows the parse fits in 8
// MB whatever the runner's own stack limit is.
constexpr size_t kEditorStackBytes = 8 * 1024 * 1024;
constexpr int kMillion = 1000000;

// Runs `work` on a thread with a stack of `bytes`, whatever the stack limit of the test run.
void RunOnStackOf(size_t bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
  pthread_t thread;
  // The lambda captures nothing, so it converts to the plain function pointer that pthread_create
  // needs; `work` reaches it through the void* argument.
  auto entry = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, entry, const_cast<std::function<void()>*>(&work)),
            0);
  // Joining before returning keeps `work`, and everything it captures by reference, alive until
  // the thread is done.
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// The thread writes `result` through the reference capture; it is read only after RunOnStackOf has
// joined.
ParseResult ParseOnEditorStack(const std::string& text) {
  ParseResult result;
  RunOnStackOf(kEditorStackBytes, [&] { result = ParseText(text); });
  return result;
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct Group {
  const char* open;
  const char* close;
};
constexpr Group kBrackets[] = {{"(", ")"}, {"[", "]"}, {"{", "}"}};
constexpr Group kContext[] = {{"CONTEXT (", ") |"}};

// A text of `levels` groups nested around "x", with an identifier before each opener and after
// each closer, and the identifier spans the fully recursive grammar gives it, limited to the
// identifiers that lie inside at most `spannedDepth` groups.
struct NestedText {
  std::string text;
  std::vector<SYNTOBJ> identSpans;
};

// Level i opens with groups[i % size] and the closing loop uses the same index, so every closer
// matches its opener. With two levels of brackets the text is "… a ( a [ x ] b ) b" plus the
// suffix. An identifier at depth d gets the span {pos, pos + 1} only when d <= spannedDepth.
NestedText Nest(const std::string& prefix, int levels, std::span<const Group> groups,
                const std::string& suffix, int spannedDepth) {
  NestedText nested{prefix, {}};
  auto ident = [&](const char* name, int depth) {
    nested.text += ' ';
    const auto pos = static_cast<int32_t>(nested.text.size());
    nested.text += name;
    // Each identifier is followed by one blank and then the next token.
    if (depth <= spannedDepth) nested.identSpans.push_back({pos, pos + 1, kIdentSymbol});
  };
  for (int i = 0; i < levels; ++i) {
    ident("a", i);
    nested.text += std::string(" ") + groups[i % groups.size()].open;
  }
  ident("x", levels);
  for (int i = levels - 1; i >= 0; --i) {
    nested.text += std::string(" ") + groups[i % groups.size()].close;
    ident("b", i);
  }
  nested.text += suffix;
  return nested;
}

const std::string kRulePrefix = "COMPILER G PRODUCTIONS A =";
const std::string kRuleSuffix = " . END G .";
const std::string kTokenPrefix = "COMPILER G TOKENS t =";  // "t" at 18
const std::string kTokenSuffix = " . PRODUCTIONS END G .";

std::vector<SYNTOBJ> RuleSpans(const NestedText& nested) { return nested.identSpans; }

// The token name "t" has an identifier span and a token-name span. The definition span runs from
// prefix size + 1, the first "a", to one before the suffix's ".", which is the blank in front of
// it.
std::vector<SYNTOBJ> TokenDeclSpans(const NestedText& nested) {
  std::vector<SYNTOBJ> spans = {{18, 19, kIdentSymbol}, {18, 19, kTokenName}};
  spans.insert(spans.end(), nested.identSpans.begin(), nested.identSpans.end());
  const auto definitionStart = static_cast<int32_t>(kTokenPrefix.size()) + 1;
  const auto finalPeriod = static_cast<int32_t>(nested.text.size() - kTokenSuffix.size()) + 1;
  spans.push_back({definitionStart, finalPeriod - 1, kTokenDefinition});
  return spans;
}

TEST(NestingTest, GroupsUpToTheLimitAreParsedInFullAndDeeperOnesPassedOver) {
  constexpr int kLimit = Parser::kMaxNesting;
  const struct {
    const char* name;
    const std::string& prefix;
    std::span<const Group> groups;
    const std::string& suffix;
    std::vector<SYNTOBJ> (*spans)(const NestedText&);
  } shapes[] = {
      {"expression brackets", kRulePrefix, kBrackets, kRuleSuffix, RuleSpans},
      {"token expression brackets", kTokenPrefix, kBrackets, kTokenSuffix, TokenDeclSpans},
      {"CONTEXT", kTokenPrefix, kContext, kTokenSuffix, TokenDeclSpans},
  };
  for (const auto& shape : shapes) {
    // The depths lie on both sides of the limit, plus a million. Identifier spans are expected
    // only up to the limit, and no error line at any depth.
    for (int levels : {kLimit - 1, kLimit, kLimit + 1, kLimit + 3, kMillion}) {
      SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(levels) + " levels");
      const NestedText nested = Nest(shape.prefix, levels, shape.groups, shape.suffix, kLimit);
      const ParseResult result = ParseOnEditorStack(nested.text);
      EXPECT_EQ(result.output, "");
      EXPECT_EQ(result.spans, shape.spans(nested));
    }
  }
}

TEST(NestingTest, InnermostSymbolHasASpanExactlyUpToTheLimit) {
  for (int levels : {Parser::kMaxNesting, Parser::kMaxNesting + 1}) {
    SCOPED_TRACE(levels);
    const std::string text =
        kRulePrefix + " " + Repeat("(", levels) + "x" + Repeat(")", levels) + kRuleSuffix;
    // The prefix is 26 bytes, so x lies at 27 + levels. It is followed straight by ")", and its
    // span is expected to start and end there, unlike the spans Nest builds.
    const auto x = static_cast<int32_t>(kRulePrefix.size()) + 1 + levels;
    const std::vector<SYNTOBJ> expected = levels <= Parser::kMaxNesting
                                              ? std::vector<SYNTOBJ>{{x, x, kIdentSymbol}}
                                              : std::vector<SYNTOBJ>{};
    const ParseResult result = ParseOnEditorStack(text);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.spans, expected);
  }
}

TEST(NestingTest, AMillionOpenBracketsParseOnTheEditorStack) {
  const std::string opened = kRulePrefix + " " + Repeat("(", kMillion);
  // Column arithmetic: with "x . END G ." appended, the rule's "." lies at byte openedEnd + 2,
  // which is column openedEnd + 3. With nothing appended, the end of the text is column openedEnd
  // + 1.
  const int32_t openedEnd = static_cast<int32_t>(opened.size());
  const std::string condition = kRulePrefix + " IF (" + Repeat("(", kMillion);
  // The resolver span starts at the "I" of IF, byte 27. When closed, it ends at the blank after
  // the condition's last ")", conditionEnd + kMillion + 2, and B follows at + 3.
  const auto resolverStart = static_cast<int32_t>(kRulePrefix.size()) + 1;
  const auto conditionEnd = static_cast<int32_t>(condition.size());
  const ParseCase cases[] = {
      {"closed", opened + "x" + Repeat(")", kMillion) + kRuleSuffix, {}, ""},
      {"closed, with brackets and periods inside actions and attributes",
       opened + "x (. ) ] . .) y <. ) . .> z < ) } > w" + Repeat(")", kMillion) + kRuleSuffix,
       {},
       ""},
      {"closed, with a resolver whose condition holds periods",
       opened + "IF ( a . ( b . c ) ) x" + Repeat(")", kMillion) + kRuleSuffix,
       {},
       ""},
      {"unclosed up to the rule's period",
       opened + "x" + kRuleSuffix,
       {},
       ErrorLine(1, openedEnd + 3, "\")\" expected")},
      {"unclosed up to the end of the text",
       opened,
       {},
       ErrorLine(1, openedEnd + 1, "\")\" expected")},
      {"closed inside a resolver's condition",
       condition + "x" + Repeat(")", kMillion) + ") B" + kRuleSuffix,
       {{resolverStart, conditionEnd + kMillion + 2, kResolver},
        {conditionEnd + kMillion + 3, conditionEnd + kMillion + 4, kIdentSymbol}},
       ""},
      {"unclosed inside a resolver's condition",
       condition + " x",
       {{resolverStart, conditionEnd + 1, kResolver}},
       ErrorLine(1, conditionEnd + 3, "\")\" expected")},
  };
  // ExpectParse calls ParseText directly, so each case gets its own thread with the 8 MB stack.
  for (const ParseCase& c : cases) {
    RunOnStackOf(kEditorStackBytes, [&] { ExpectParse(c); });
  }
}

}  // namespace
