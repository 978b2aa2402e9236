// The text-changed operation runs after every kind of change, so the spans always belong to
// the text as it now is.

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <functional>

#include "CVeskFixture.h"

namespace vesktest {
namespace {

using CVeskTextChanged = CVeskFixture;

// Each case loads its text with the caret at the given offset, runs its preparation, then makes
// one change. The test checks that the text changed, that the last recorded change holds the new
// text, that the spans match a fresh parse, and that exactly one re-parse happened.
TEST_F(CVeskTextChanged, EveryKindOfChangeReparsesTheNewText) {
  const std::string grammar = "COMPILER G\nPRODUCTIONS\n\tG = a 'b' .\n\tH = c .\nEND G .";
  const int ruleG = static_cast<int>(grammar.find("\tG"));
  const int ruleH = static_cast<int>(grammar.find("\tH"));
  // A row of 2047 characters; the two cases that type or paste onto it expect an inserted line
  // feed.
  const std::string fullRow(2047, 'a');
  struct Case {
    const char* what;
    std::string text;
    int caret;
    std::function<void()> prepare;
    std::function<void()> change;
    // When true, some recorded change must be an insertion whose text starts with a line feed.
    bool breaksALine = false;
  };
  const auto nothing = [] {};
  // Returns a preparation step that puts the text on the clipboard for a later Paste().
  const auto paste = [](const char* text) {
    return [text] { QGuiApplication::clipboard()->setText(QString::fromLatin1(text)); };
  };
  const Case cases[] = {
      {"typing", grammar, ruleG + 5, nothing, [&] { Type(QStringLiteral("x")); }},
      {"typing in overwrite mode", grammar, ruleG + 5, [&] { edit.SetOverwriteMode(true); },
       [&] { Type(QStringLiteral("'")); }},
      {"typing over a selection", grammar, 0, [&] { edit.SetSel(ruleG + 5, ruleG + 10); },
       [&] { Type(QStringLiteral("x")); }},
      {"Enter", grammar, ruleG + 7, nothing, [&] { Key(Qt::Key_Return); }},
      {"Tab", grammar, ruleG + 7, nothing, [&] { Key(Qt::Key_Tab); }},
      {"indenting rows", grammar, 0, [&] { edit.SetSel(ruleG, ruleH + 3); },
       [&] { Key(Qt::Key_Tab); }},
      {"unindenting rows", grammar, 0, [&] { edit.SetSel(ruleG, ruleH + 3); },
       [&] { Key(Qt::Key_Backtab); }},
      {"Delete", grammar, ruleG + 5, nothing, [&] { Key(Qt::Key_Delete); }},
      {"Backspace", grammar, ruleG + 6, nothing, [&] { Key(Qt::Key_Backspace); }},
      {"cut", grammar, 0, [&] { edit.SetSel(ruleG + 5, ruleG + 10); }, [&] { edit.Cut(); }},
      {"paste", grammar, ruleG + 5, paste("(. x .) "), [&] { edit.Paste(); }},
      {"inserting text", grammar, ruleG + 5, nothing, [&] { edit.InsertText("\"s\" "); }},
      {"deleting a range", grammar, 0, nothing,
       [&] { edit.DeleteTextRange(ruleG + 5, ruleG + 9); }},
      {"undo", grammar, ruleG + 5, [&] { Type(QStringLiteral("x ")); }, [&] { edit.Undo(); }},
      {"redo", grammar, ruleG + 5,
       [&] {
         Type(QStringLiteral("x "));
         edit.Undo();
       },
       [&] { edit.Redo(); }},
      {"loading a text", grammar, 0, nothing,
       [&] { edit.SetText("COMPILER X PRODUCTIONS X = y . END X ."); }},
      {"typing on a full row", fullRow, 2047, nothing, [&] { Type(QStringLiteral("x")); }, true},
      {"a paste that makes a row too long", fullRow, 2000,
       paste("0123456789012345678901234567890123456789012345678901234567890"),
       [&] { edit.Paste(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.text, c.caret);
    c.prepare();
    // The changes are cleared only after the preparation, so edits made while preparing (the
    // typing before undo and redo) are not counted.
    edit.changes.clear();
    const std::string before = edit.GetText();
    // The count is taken after the preparation, so only the change step itself must add one
    // re-parse.
    const int reparses = edit.ReparseCount();
    c.change();
    ASSERT_NE(edit.GetText(), before);
    ASSERT_FALSE(edit.changes.empty());
    EXPECT_EQ(edit.changes.back().textAfter, edit.GetText());
    EXPECT_EQ(edit.SyntaxSpans(), FreshSpans(edit.GetText()));
    EXPECT_EQ(edit.ReparseCount(), reparses + 1) << "one re-parse per edit";
    // Looks at every change recorded during the step, not just the last one.
    const bool lineBroken =
        std::ranges::any_of(edit.changes, [](const RecordingVeskEditCtrl::Change& change) {
          return change.inserted && change.text.starts_with('\n');
        });
    if (c.breaksALine) {
      EXPECT_TRUE(lineBroken);
    }
  }
}

}  // namespace
}  // namespace vesktest
