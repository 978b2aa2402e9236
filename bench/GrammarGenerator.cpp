#include "GrammarGenerator.h"

#include <iterator>
#include <string_view>
#include <vector>

namespace {
// splitmix64: tiny, and gives the same sequence on every platform and standard library, which
// the distributions of <random> do not promise.
class Random {
 public:
  // The seed is taken as it stands; even seed 0 gives a usable sequence, because Next adds its
  // step before mixing.
  explicit Random(uint64_t seed) : state(seed) {}

  // Each call advances the state by a fixed step and returns that state scrambled by shifts, xors
  // and multiplies, so neighbouring states give unrelated values.
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // Returns a value in 0..n-1 as a remainder. n must be positive, since a zero n would divide by
  // zero.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Below(100) yields 0..99, so Percent(30) is true for the 30 values 0..29.
  bool Percent(int chance) { return Below(100) < chance; }
  // N comes from the array's type, so every element has the same chance.
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }
  // The vector must not be empty, since an empty vector gives Below(0).
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }

 private:
  uint64_t state;
};

// One line of C++ as it stands in semantic actions and global code. None holds ".)" or ".>",
// a section keyword, or a line comment that would hide a closing ".)" on its line.
constexpr std::string_view kStatements[] = {
    "count++;",
    "names.push_back(t->val);",
    "if (depth > maxDepth) SemErr(\"nested too deeply\");",
    "total += values[i] * 3 - (offset >> 2);",
    "std::string text = \"item \\\"quoted\\\" %d\\n\";",
    "ch = '\\n'; last = '\\'';",
    "node->next = nullptr; node = node->parent;",
    "/* keep the previous value */ old = current;",
    "for (int i = 0; i < n; i++) sum += a[i];",
    "std::map<int, std::string>::iterator it = table.find(key);",
    "double ratio = 0.5 * (hi + lo) / 2.0;",
    "Enter(scope); Leave(scope);",
    "result = Combine(result, Lookup(name), kind == _ident);",
    "flags |= 0x10; flags &= ~mask;",
    "if (!ok) { errors++; return; }",
};

constexpr std::string_view kNameStems[] = {
    "Statement", "Expr",       "Term",      "Factor",     "Decl",
    "TypeSpec",  "Block",      "ParamList", "Designator", "Literal",
    "Condition", "Assignment", "CallArgs",  "Selector",   "Body",
};

constexpr std::string_view kCharLiterals[] = {
    "'a'",   "'z'",   "'A'",   "'Z'",     "'0'",   "'9'",    "'_'", "'\"'",
    "'\\t'", "'\\n'", "'\\r'", "'\\x7f'", "'\\''", "'\\\\'", "'$'", "'#'",
};

constexpr std::string_view kStringLiterals[] = {
    "\"begin\"", "\"end\"", "\"while\"",     "\"==\"", "\"<=\"",     "\":=\"",
    "\"->\"",    "\"0x\"",  "\"\\\"q\\\"\"", "\"::\"", "\"return\"",
};

constexpr std::string_view kSymbolChars[] = {"';'", "','", "':'", "'='", "'+'", "'*'"};

// Writes one grammar into `out`. The random choices are made in a fixed order, which is what makes
// a seed reproduce its text.
class GrammarWriter {
 public:
  GrammarWriter(std::size_t targetBytes, uint64_t seed) : target(targetBytes), random(seed) {}

  // The order of the sections is needed: token expressions pick from setNames, and rules pick from
  // tokenNames. For a 1 MB target, CHARACTERS gets 31,457 bytes and TOKENS 136,314. Because `out`
  // is moved out, each writer serves one call.
  std::string Write() {
    Head();
    Characters(target * 3 / 100);
    Tokens(target * 13 / 100);
    Pragmas();
    CommentsAndIgnore();
    Productions();
    out += "END Gen.\n";
    return std::move(out);
  }

 private:
  static constexpr std::size_t kTailBytes = 10;  // "END Gen.\n" and a little slack
  // Brackets open only below this depth. A rule's expression starts at 0, so groups nest at most
  // three deep; CONTEXT starts at 1, so groups inside it nest at most two deep.
  static constexpr int kMaxGroupDepth = 3;
  static constexpr std::size_t kLineWidth = 76;

  // A blank between two parts of a rule, or a line break once the line is long.
  void Separate() {
    const std::size_t lineStart = out.rfind('\n') + 1;  // 0 when there is no line feed yet
    out += out.size() - lineStart > kLineWidth ? "\n      " : " ";
  }

  void Line(std::string_view text) {
    out += text;
    out += '\n';
  }

  void Head() {
    Line("/*----------------------------------------------------------------------------");
    Line("   gen.atg -- a generated grammar for measuring the grammar reader");
    Line("   /* block comments nest: this inner one does not end the outer one */");
    Line("----------------------------------------------------------------------------*/");
    Line("#include <map>");
    Line("#include <string>");
    Line("#include <vector>");
    Line("");
    Line("COMPILER Gen");
    Line("");
    Line("  // members of the generated parser");
    Line("  std::vector<std::string> names;");
    Line("  int count, depth, maxDepth, errors;");
    Line("");
    Line("  bool IsDeclaration() {");
    Line("    scanner->ResetPeek();");
    Line("    Token *next = scanner->Peek();");
    Line("    return la->kind == _ident && next->kind == _colon;");
    Line("  }");
    Line("");
    Line("  void Init() {");
    // Init's body is four statements drawn at random.
    for (int i = 0; i < 4; ++i) {
      out += "    ";
      Line(random.Pick(kStatements));
    }
    Line("  }");
    Line("");
    Line("IGNORECASE");
    Line("");
  }

  // A set expression: simple sets joined with "+" and "-".
  void SetExpression() {
    SimpleSet();
    // Gives one to four simple sets in all, because `more` is 0..3.
    const int more = random.Below(4);
    for (int i = 0; i < more; ++i) {
      out += random.Percent(70) ? " + " : " - ";
      SimpleSet();
    }
  }

  void SimpleSet() {
    // choice 0-2 names an earlier set, 3-4 gives a range, 5-6 a single character, 7-8 a string and
    // 9 ANY.
    const int choice = random.Below(10);
    // If no set names exist yet, choices 0-2 fall through to the range branch.
    if (choice < 3 && !setNames.empty()) {
      out += random.Pick(setNames);
    } else if (choice < 5) {
      out += random.Pick(kCharLiterals);
      out += "..";
      out += random.Pick(kCharLiterals);
    } else if (choice < 7) {
      out += random.Pick(kCharLiterals);
    } else if (choice < 9) {
      out += "\"0123456789+-*/\"";
    } else {
      out += "ANY";
    }
  }

  void Characters(std::size_t budget) {
    // `end` is fixed before the header, so the eight fixed sets count towards the budget.
    const std::size_t end = out.size() + budget;
    Line("CHARACTERS");
    Line("  letter    = 'A'..'Z' + 'a'..'z' + '_'.");
    Line("  digit     = \"0123456789\".");
    Line("  hexDigit  = digit + 'a'..'f' + 'A'..'F'.");
    Line("  cr        = '\\r'.");
    Line("  lf        = '\\n'.");
    Line("  tab       = '\\t'.");
    Line("  printable = '\\x20'..'\\x7e'.");
    Line("  strChar   = ANY - '\"' - '\\\\' - cr - lf.   // what a string may hold");
    setNames = {"letter", "digit", "hexDigit", "cr", "lf", "tab", "printable", "strChar"};
    while (out.size() < end) {
      // Names run on from set8. A name is added only after its own expression is written, so a set
      // refers only to sets defined before it.
      std::string name = "set" + std::to_string(setNames.size());
      out += "  " + name + " = ";
      SetExpression();
      Line(".");
      setNames.push_back(std::move(name));
    }
    Line("");
  }

  // Token expressions: terms separated by "|", factors in brackets, CONTEXT at a term's end.
  void TokenExpression(int depth) {
    TokenTerm(depth);
    if (random.Percent(30)) {
      out += " | ";
      TokenTerm(depth);
    }
  }

  void TokenTerm(int depth) {
    const int factors = 1 + random.Below(3);
    for (int i = 0; i < factors; ++i) {
      if (i > 0) out += ' ';
      TokenFactor(depth);
    }
  }

  void TokenFactor(int depth) {
    const int choice = random.Below(10);
    // At the depth limit, choices 0-2 fall through to a set name, which raises set names from 30%
    // to 60%.
    if (depth < kMaxGroupDepth && choice < 3) {
      static constexpr std::string_view kBrackets[][2] = {{"( ", " )"}, {"[ ", " ]"}, {"{ ", " }"}};
      const auto& brackets = random.Pick(kBrackets);
      out += brackets[0];
      TokenExpression(depth + 1);
      out += brackets[1];
    } else if (choice < 6) {
      out += random.Pick(setNames);
    } else if (choice < 8) {
      out += random.Pick(kCharLiterals);
    } else {
      out += random.Pick(kStringLiterals);
    }
  }

  void Tokens(std::size_t budget) {
    const std::size_t end = out.size() + budget;
    Line("TOKENS");
    Line("  ident     = letter { letter | digit }.");
    Line("  number    = digit { digit } [ '.' digit { digit } ].");
    Line("  hexNumber = \"0x\" hexDigit { hexDigit }.");
    Line("  string    = '\"' { strChar | '\\\\' printable } '\"'.");
    Line("  range     = digit { digit } CONTEXT ( \"..\" ).");
    Line("  colon     = ':'.");
    tokenNames = {"ident", "number", "hexNumber", "string", "range", "colon"};
    while (out.size() < end) {
      // Names run on from tok6, after the six fixed tokens.
      std::string name = "tok" + std::to_string(tokenNames.size());
      out += "  " + name + " = ";
      // The alternatives are written here rather than through TokenExpression, so that a CONTEXT
      // clause follows the whole definition.
      TokenTerm(0);
      if (random.Percent(30)) {
        out += " | ";
        TokenTerm(0);
      }
      if (random.Percent(15)) {
        out += " CONTEXT ( ";
        TokenExpression(1);
        out += " )";
      }
      Line(".");
      tokenNames.push_back(std::move(name));
    }
    Line("");
  }

  void Pragmas() {
    Line("PRAGMAS");
    Line("  option    = \"$\" letter { letter } [ '+' | '-' ].   (. SetOption(la->val); .)");
    Line("  lineMark  = \"#line\" digit { digit }.               (. count = atoi(la->val + 5);");
    Line("                                                       if (count < 0) count = 0; .)");
    Line("");
  }

  void CommentsAndIgnore() {
    Line("COMMENTS FROM \"/*\" TO \"*/\" NESTED");
    Line("COMMENTS FROM \"//\" TO lf");
    Line("COMMENTS FROM \"(*\" TO \"*)\"");
    Line("");
    Line("IGNORE cr + lf + tab");
    Line("IGNORE '\\x01'..'\\x08'");
    Line("");
  }

  // Holds one statement, and a second one in 20% of cases.
  void Action() {
    out += "(. ";
    out += random.Pick(kStatements);
    if (random.Percent(20)) {
      out += ' ';
      out += random.Pick(kStatements);
    }
    out += " .)";
  }

  void Attributes() {
    static constexpr std::string_view kAttributes[] = {
        "<x>", "<out n, \"s\">", "<ref node, 0>", "<. names, a->b .>", "<. std::vector<int> &v .>",
    };
    out += random.Pick(kAttributes);
  }

  // The stem cycles through the 15 stems by index, and the index is appended. For example, index
  // 17 gives "Term17", because 17 % 15 = 2; index 0 gives "Statement0".
  std::string RuleName(int index) const {
    const auto stems = static_cast<int>(std::size(kNameStems));
    return std::string(kNameStems[index % stems]) + std::to_string(index);
  }

  void Symbol() {
    const int choice = random.Below(10);
    if (choice < 4) {
      // The index is drawn from 0..ruleIndex+7, so a reference may name an earlier rule, the
      // current rule, or one of the next seven indices.
      out += RuleName(random.Below(ruleIndex + 8));
      if (random.Percent(40)) Attributes();
    } else if (choice < 6) {
      out += random.Pick(tokenNames);
    } else if (choice < 8) {
      out += random.Pick(kStringLiterals);
    } else {
      out += random.Pick(kSymbolChars);
    }
  }

  void Factor(int depth) {
    // Out of 100: 50 give a symbol, 6 a WEAK symbol, 20 a group, 14 an action, 5 ANY and 5 SYNC.
    // At the depth limit, the group's 20 become actions.
    const int choice = random.Below(100);
    if (choice < 50) {
      Symbol();
    } else if (choice < 56) {
      out += "WEAK ";
      out += random.Percent(50) ? std::string(random.Pick(kSymbolChars))
                                : std::string(random.Pick(tokenNames));
    } else if (choice < 76 && depth < kMaxGroupDepth) {
      static constexpr std::string_view kBrackets[][2] = {{"( ", " )"}, {"[ ", " ]"}, {"{ ", " }"}};
      const auto& brackets = random.Pick(kBrackets);
      out += brackets[0];
      Expression(depth + 1);
      out += brackets[1];
    } else if (choice < 90) {
      Action();
    } else if (choice < 95) {
      out += "ANY";
    } else {
      out += "SYNC";
    }
  }

  void Term(int depth) {
    // Empty alternatives appear only inside brackets, never at the top of a rule.
    if (depth > 0 && random.Percent(4)) return;  // an empty alternative
    if (random.Percent(8)) {
      static constexpr std::string_view kResolvers[] = {
          "IF (IsDeclaration()) ",
          "IF (la->kind == _ident && Peek(1)->kind == _colon) ",
          "IF (Lookahead(2) != _number && (depth < 3 || strict)) ",
      };
      out += random.Pick(kResolvers);
    }
    const int factors = 1 + random.Below(4);
    for (int i = 0; i < factors; ++i) {
      if (i > 0) Separate();
      Factor(depth);
    }
  }

  void Expression(int depth) {
    // The top level has one to four alternatives, each starting its own line with "|"; nested
    // groups have one to three, kept on the running line.
    const int alternatives = 1 + random.Below(depth == 0 ? 4 : 3);
    for (int i = 0; i < alternatives; ++i) {
      if (i > 0) {
        if (depth == 0) {
          out += "\n  | ";
        } else {
          Separate();
          out += "| ";
        }
      }
      Term(depth);
    }
  }

  // Writes the name, then optional attributes and an action, then "=" on its own line, the
  // expression, and "." on a line of its own.
  void Rule() {
    out += RuleName(ruleIndex);
    if (random.Percent(40)) Attributes();
    if (random.Percent(30)) {
      out += "   ";
      Action();
    }
    out += "\n=\n  ";
    Expression(0);
    Line("\n  .");
    if (random.Percent(15)) {
      Line(random.Percent(50) ? "// the alternatives above are tried in order"
                              : "/* note: /* nested */ comments are allowed here */");
    }
    Line("");
    // Incremented only after the rule is complete, so the range of names that Symbol draws from
    // grows by one per rule.
    ++ruleIndex;
  }

  void Productions() {
    Line("PRODUCTIONS");
    Line("");
    // The start rule refers to Statement0, the name RuleName(0) gives the first generated rule.
    Line("Gen                        (. Init(); .)");
    Line("=");
    Line("  { Statement0 SYNC } .");
    Line("");
    while (out.size() + kTailBytes < target) Rule();
  }

  std::size_t target;
  Random random;
  std::string out;
  std::vector<std::string> setNames;
  std::vector<std::string> tokenNames;
  // The index of the next rule to write.
  int ruleIndex = 0;
};

// Opening and closing brackets, taken in turn so that every kind of group nests in every other.
constexpr std::string_view kOpeners[] = {"( ", "[ ", "{ "};
// Closers match openers by index, so taking both as level % 3 closes each level with the kind of
// bracket it opened.
constexpr std::string_view kClosers[] = {" )", " ]", " }"};
}  // namespace

std::string GenerateGrammar(std::size_t targetBytes, uint64_t seed) {
  return GrammarWriter(targetBytes, seed).Write();
}

// A single rule whose one action spans many lines. The loop stops before the tail would pass the
// target, so the text overshoots by at most one statement line.
std::string GenerateHugeActionGrammar(std::size_t targetBytes, uint64_t seed) {
  Random random(seed);
  std::string out = "COMPILER Big\nPRODUCTIONS\nBig =\n  \"begin\"\n  (.\n";
  const std::string_view tail = "    done = true; .)\n  \"end\"\n  .\nEND Big.\n";
  while (out.size() + tail.size() < targetBytes) {
    out += "    ";
    out += random.Pick(kStatements);
    // The line comment ends its own line, and the closing ".)" comes on the tail's later line.
    if (random.Percent(10)) out += "  // a comment inside the action";
    out += '\n';
  }
  out += tail;
  return out;
}

// The tower alternates "a" with a "\"b\" |" alternative. With towerDepth 3 it gives ( a [ "b" | {
// a c } ] ), with the closers written in reverse level order. A line break follows every 32nd
// opener and closer.
std::string GenerateDeepNestingGrammar(std::size_t targetBytes, int towerDepth, int forestDepth) {
  std::string out = "COMPILER Deep\nPRODUCTIONS\nDeep = Tower { Forest0 } .\n\nTower =\n";
  for (int level = 0; level < towerDepth; ++level) {
    out += kOpeners[level % 3];
    out += level % 2 == 0 ? "a " : "\"b\" | ";
    if (level % 32 == 31) out += '\n';
  }
  out += "c";
  for (int level = towerDepth - 1; level >= 0; --level) {
    out += kClosers[level % 3];
    if (level % 32 == 0) out += '\n';
  }
  out += " .\n\n";

  const std::string_view tail = "END Deep.\n";
  constexpr int kGroupsPerRule = 200;
  // The size is checked only before each rule, so the last Forest rule may carry the text past
  // targetBytes. Only Forest0 is referred to from Deep.
  for (int rule = 0; out.size() + tail.size() < targetBytes; ++rule) {
    out += "Forest" + std::to_string(rule) + " = ";
    for (int level = 0; level < forestDepth; ++level) out += kOpeners[level % 3];
    out += '\n';
    for (int group = 0; group < kGroupsPerRule; ++group) {
      // Each rule holds 200 identical group lines, all at forestDepth.
      out += "  [ x ] { y | 'z' } ( w | SYNC v (. n++; .) )\n";
    }
    for (int level = forestDepth - 1; level >= 0; --level) out += kClosers[level % 3];
    out += " .\n";
  }
  out += tail;
  return out;
}
