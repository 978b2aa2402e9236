// Finding as a person does it: Ctrl+F opens the find dialog with the selection or the word at
// the caret, F3 and Shift+F3 search again with the last text, and the first F3 leaves later
// find dialogs from disabling the main window.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ViewCommandsFixture.h"
#include "editview/EditView.h"
#include "resource.h"

namespace gravik_test {
namespace {

using platform::EditView;
using platform::FindDialog;

class GravikFind : public ViewCommandsTest {
 protected:
  void SetUp() override {
    // The last search is the process's; each test starts as a fresh program would.
    EditView::LastFindText.clear();
    EditView::LastFindFlags = platform::FR_DOWN;
    ViewCommandsTest::SetUp();
  }

  FindDialog* Dialog() const { return View()->GetFindDialog(); }
  // Ctrl+F in the text; the dialog that it opened.
  FindDialog* OpenDialog() {
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_NE(Dialog(), nullptr);
    return Dialog();
  }
  // Escape in the dialog, then back to the text as the closed dialog leaves it.
  void CloseDialog() {
    QTest::keyClick(Dialog()->FindWhatEdit(), Qt::Key_Escape);
    EXPECT_EQ(Dialog(), nullptr);
    FocusText();
  }
  std::pair<int, int> Selection() const {
    return {std::min(Edit()->SelStart(), Edit()->SelEnd()),
            std::max(Edit()->SelStart(), Edit()->SelEnd())};
  }
};

TEST_F(GravikFind, F3BeforeAnySearchDoesNothingAndStopsDisablingTheMainWindow) {
  Edit()->SetText("alpha beta alpha");
  Edit()->MoveCaretToOffset(3);
  Key(Qt::Key_F3);
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_FALSE(Edit()->HasSelection());
  EXPECT_EQ(Edit()->CaretOffset(), 3);
  EXPECT_TRUE(sandbox.messages.empty());

  OpenDialog();
  EXPECT_TRUE(Frame()->isEnabled()) << "after F3 the find dialog leaves the main window usable";
  EXPECT_EQ(Dialog()->FindWhat(), "alpha") << "the word at the caret";
}

TEST_F(GravikFind, TheFindDialogDisablesTheMainWindowUntilItCloses) {
  Edit()->SetText("alpha beta alpha");
  OpenDialog();
  EXPECT_FALSE(Frame()->isEnabled());
  EXPECT_TRUE(Dialog()->isEnabled());
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Dialog()->windowTitle(), "Find");
  EXPECT_TRUE(Dialog()->FindNextButton()->isDefault());

  QTest::keyClick(Dialog()->FindWhatEdit(), Qt::Key_Escape);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(Frame()->isEnabled());
  EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
  EXPECT_EQ(QApplication::focusWidget(), Edit()) << "the focus is back in the text";
}

TEST_F(GravikFind, TheDialogOpensWithTheSelectionOrTheWordAtTheCaretOrTheLastText) {
  Edit()->SetText("one\ttwo three\nfour (five)");
  const struct {
    int selFrom;
    int selTo;
    const char* findWhat;
  } cases[] = {
      {0, 7, "one two"},   // the selection, its tab as a blank
      {5, 16, "one two"},  // a selection over two lines: the last text stays
      {3, 3, "one"},       // the word that ends at the caret
      {21, 21, "five"},    // the word around the caret
      {19, 19, "five"},    // between " " and "(" there is no word: the last text stays
  };
  for (const auto& c : cases) {
    if (c.selFrom == c.selTo)
      Edit()->MoveCaretToOffset(c.selFrom);
    else
      Edit()->SetSel(c.selFrom, c.selTo);
    OpenDialog();
    EXPECT_EQ(Dialog()->FindWhat(), c.findWhat) << c.selFrom << ".." << c.selTo;
    EXPECT_EQ(EditView::LastFindText, c.findWhat);
    CloseDialog();
  }
}

TEST_F(GravikFind, CtrlFOnAWordThenEscapeThenF3SearchesThatWordDownwards) {
  Edit()->SetText("alpha beta gamma\nbeta alpha beta");
  Edit()->MoveCaretToOffset(7);  // inside the first "beta"
  OpenDialog();
  CloseDialog();
  Key(Qt::Key_F3);
  EXPECT_EQ(Selection(), std::pair(17, 21));
  Key(Qt::Key_F3);
  EXPECT_EQ(Selection(), std::pair(28, 32));
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::pair(17, 21));
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::pair(6, 10));
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), std::pair(28, 32)) << "the search wraps around the text";

  EditView::LastFindText = "delta";
  Key(Qt::Key_F3);
  EXPECT_EQ(Selection(), std::pair(28, 32)) << "no match: nothing changes";
  EXPECT_TRUE(sandbox.messages.empty());
}

TEST_F(GravikFind, TheDirectionOfF3AndShiftF3IsTheDialogsNextTime) {
  Edit()->SetText("alpha beta");
  Key(Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_TRUE(OpenDialog()->UpButton()->isChecked());
  CloseDialog();
  Key(Qt::Key_F3);
  EXPECT_TRUE(OpenDialog()->DownButton()->isChecked());
  CloseDialog();
}

TEST_F(GravikFind, FindNextInTheDialogStoresItsTextAndFlagsAndSearches) {
  Edit()->SetText("Gamma gamma gammas\ngamma");
  Key(Qt::Key_F3);  // the dialogs that follow leave the main window usable
  Edit()->MoveCaretToOffset(0);
  FindDialog* dialog = OpenDialog();
  dialog->FindWhatEdit()->setText("gamma");
  dialog->MatchCaseBox()->setChecked(true);
  dialog->WholeWordBox()->setChecked(true);
  QTest::mouseClick(dialog->FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(Selection(), std::pair(6, 11));
  EXPECT_EQ(EditView::LastFindText, "gamma");
  EXPECT_EQ(EditView::LastFindFlags,
            platform::FR_DOWN | platform::FR_MATCHCASE | platform::FR_WHOLEWORD);
  QTest::mouseClick(dialog->FindNextButton(), Qt::LeftButton);
  EXPECT_EQ(Selection(), std::pair(19, 24)) << "\"gammas\" is no whole word";

  // F3 in the main window while the dialog is open takes the dialog's direction, not its own.
  dialog->UpButton()->setChecked(true);
  FocusText();
  Key(Qt::Key_F3);
  EXPECT_EQ(Selection(), std::pair(6, 11));
  EXPECT_EQ(EditView::LastFindFlags & platform::FR_DOWN, 0);
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << "the focus goes back to the dialog";
  EXPECT_EQ(Dialog(), dialog);
}

TEST_F(GravikFind, FindIsEnabledOnlyWhileThereIsText) {
  EXPECT_FALSE(Frame()->IsCommandEnabled(ID_EDIT_FIND));
  Key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(Dialog(), nullptr);
  Edit()->SetText("x");
  EXPECT_TRUE(Frame()->IsCommandEnabled(ID_EDIT_FIND));
}

}  // namespace
}  // namespace gravik_test
