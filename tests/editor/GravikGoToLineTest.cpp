// Go to line (Ctrl+G): the dialog shows the caret's line and the range, accepts only a line
// number of the text, and OK moves the caret to the start of that line.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "CGotoLineDlg.h"
#include "ViewCommandsFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

// Runs Ctrl+G with a hook in place of the modal run, so a test can act in the dialog and check it
// from inside.
class GravikGoToLine : public ViewCommandsTest {
 protected:
  // Clearing the hook gives later tests the normal modal run.
  void TearDown() override {
    platform::testing::SetModalDialogAnswer({});
    ViewCommandsTest::TearDown();
  }

  // Ctrl+G with `person` acting in the dialog; the dialog's result is what `person` leaves.
  void GoToLine(std::function<void(CGotoLineDlg&)> person) {
    // The hook shows the dialog, lets `person` act, then hides it and returns the result that Ok
    // or Cancel left.
    platform::testing::SetModalDialogAnswer([&](platform::Dialog& dialog) {
      auto& goToLine = dynamic_cast<CGotoLineDlg&>(dialog);
      dialog.show();
      person(goToLine);
      const int result = dialog.result();
      dialog.hide();
      return result;
    });
    Key(Qt::Key_G, Qt::ControlModifier);
  }
  static QLineEdit* Box(CGotoLineDlg& dialog) {
    // A control is found by its resource id and cast to its widget type.
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_LINE_NUMBER));
  }
  static QString Label(CGotoLineDlg& dialog) {
    return qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_LINE_LABEL))->text();
  }
  static void Ok(CGotoLineDlg& dialog) {
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDOK))->click();
  }
  static void Enter(CGotoLineDlg& dialog, const QString& text) {
    Box(dialog)->setText(text);
    Ok(dialog);
  }
};

TEST_F(GravikGoToLine, OpensOnTheCaretsLineAndGoesToTheLineEntered) {
  LoadLines(20);
  CaretToLine(5);
  bool opened = false;
  GoToLine([&](CGotoLineDlg& dialog) {
    opened = true;
    EXPECT_EQ(dialog.windowTitle(), "Go to line");
    EXPECT_EQ(Label(dialog), "Line number (1-20):");
    EXPECT_EQ(Box(dialog)->text(), "5");
    EXPECT_EQ(dialog.focusWidget(), Box(dialog));
    Enter(dialog, "20");
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(Edit()->CaretOffset(), Edit()->RowStartOffset(19)) << "the start of the last line";
}

TEST_F(GravikGoToLine, AcceptsWhatPercentUReadsInTheRange) {
  LoadLines(20);
  const struct {
    const char* text;
    int line;
  } cases[] = {{"12a", 12}, {"  11  ", 11}, {"+3", 3}, {"1", 1}};
  for (const auto& c : cases) {
    CaretToLine(7);
    GoToLine([&](CGotoLineDlg& dialog) { Enter(dialog, c.text); });
    // The line entered becomes the zero-based row, one less.
    EXPECT_EQ(Edit()->CaretOffset(), Edit()->RowStartOffset(c.line - 1)) << c.text;
    EXPECT_TRUE(sandbox.messages.empty()) << c.text;
  }
}

TEST_F(GravikGoToLine, RefusesOtherTextsAndStaysOpenWithTheTextSelected) {
  LoadLines(20);
  // A number outside 1..20, "-3" among them, gets the range message. Text with no number at all,
  // whether empty or only blanks, gets the integer message.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"21", "Enter an integer between 1 and 20."}, {"0", "Enter an integer between 1 and 20."},
      {"-3", "Enter an integer between 1 and 20."}, {"", "Enter a positive integer."},
      {"abc", "Enter a positive integer."},         {"   ", "Enter a positive integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sandbox.messages.clear();
    CaretToLine(7);
    const int caret = Edit()->CaretOffset();
    GoToLine([&](CGotoLineDlg& dialog) {
      Enter(dialog, c.text);
      EXPECT_EQ(sandbox.messages, std::vector<QString>{c.message});
      EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
      EXPECT_NE(dialog.result(), QDialog::Accepted);
      // All of the text is selected, so typing replaces it.
      EXPECT_EQ(Box(dialog)->selectedText(), Box(dialog)->text());
      EXPECT_EQ(dialog.focusWidget(), Box(dialog));
      // The person gives up.
      qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL))->click();
    });
    // The caret is where it was before the dialog opened.
    EXPECT_EQ(Edit()->CaretOffset(), caret);
  }
}

TEST_F(GravikGoToLine, CancelLeavesTheCaret) {
  LoadLines(20);
  CaretToLine(9, 3);
  const int caret = Edit()->CaretOffset();
  GoToLine([&](CGotoLineDlg& dialog) {
    // A valid line is typed, but Cancel throws it away.
    Box(dialog)->setText("2");
    qobject_cast<QPushButton*>(dialog.GetDlgItem(IDCANCEL))->click();
  });
  EXPECT_EQ(Edit()->CaretOffset(), caret);
}

TEST_F(GravikGoToLine, AnEmptyTextHasOneLine) {
  ASSERT_EQ(Text(), "");
  GoToLine([&](CGotoLineDlg& dialog) {
    EXPECT_EQ(Label(dialog), "Line number (1-1):");
    EXPECT_EQ(Box(dialog)->text(), "1");
    Ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  });
  EXPECT_EQ(Edit()->CaretOffset(), 0);
  EXPECT_TRUE(sandbox.messages.empty());
}

}  // namespace
}  // namespace gravik_test
