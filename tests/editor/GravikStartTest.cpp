// A fresh start of the editor: window, menus, toolbar, status bar, font, the command line,
// the About box and the file association.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "CAboutDlg.h"
#include "GravikFixture.h"
#include "draw/QtColor.h"
#include "framework/DesktopIntegration.h"
#include "framework/Registry.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

// Only visible actions count, so a hidden action does not change the list; a separator is written
// as "-".
QStringList VisibleTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions())
    if (action->isVisible()) texts << (action->isSeparator() ? "-" : action->text());
  return texts;
}

using GravikStart = GravikTest;

TEST_F(GravikStart, AFreshStartShowsAnUntitledDocument) {
  ASSERT_TRUE(Start());
  // The window title joins the document title and the application title with " - ".
  EXPECT_EQ(Frame()->windowTitle(), "Untitled - Gravik");
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_EQ(Text(), "");
  EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(GravikStart, TheToolbarHoldsItsButtonsInResourceOrderAtTheTop) {
  ASSERT_TRUE(Start());
  // Each 0 is a separator between button groups, in the toolbar resource's order.
  EXPECT_EQ(Frame()->ToolBar().ButtonIds(),
            (std::vector<platform::CommandId>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0,
                                              ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, 0,
                                              ID_FILE_PRINT, 0, ID_APP_ABOUT}));
  EXPECT_EQ(Frame()->toolBarArea(&Frame()->ToolBar()), Qt::TopToolBarArea);
  // The tooltip and the status tip are the two halves of the prompt string "Create a new
  // document\nNew".
  EXPECT_EQ(Frame()->Action(ID_FILE_NEW)->toolTip(), "New");
  EXPECT_EQ(Frame()->Action(ID_FILE_NEW)->statusTip(), "Create a new document");
}

TEST_F(GravikStart, MenusCarryTheirCaptionsAndTheRecentFilePlaceholder) {
  ASSERT_TRUE(Start());
  // RunIdle runs the idle-time updates before the menus are read.
  RunIdle();
  const QList<QAction*> bar = Frame()->menuBar()->actions();
  QStringList titles;
  for (QAction* action : bar) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
  EXPECT_EQ(VisibleTexts(bar[0]->menu()),
            (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
                         "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
                         "Recent File", "-", "E&xit"}));
  // On a fresh start the "Recent File" placeholder is shown but disabled.
  EXPECT_FALSE(Frame()->Action(ID_FILE_MRU_FILE1)->isEnabled());
  EXPECT_EQ(VisibleTexts(bar[2]->menu()), (QStringList{"&Toolbar", "&Status Bar"}));
}

TEST_F(GravikStart, EditCommandsFollowTheControl) {
  ASSERT_TRUE(Start());
  Frame()->Action(ID_EDIT_REDO);  // Redo has keys but no menu item: its action is made here
  RunIdle();
  // With empty text and no selection, Cut, Copy and Undo are off, while Select All stays on.
  EXPECT_FALSE(Frame()->Action(ID_EDIT_CUT)->isEnabled());
  EXPECT_FALSE(Frame()->Action(ID_EDIT_COPY)->isEnabled());
  EXPECT_FALSE(Frame()->Action(ID_EDIT_UNDO)->isEnabled());
  EXPECT_TRUE(Frame()->Action(ID_EDIT_SELECT_ALL)->isEnabled());

  Edit()->InsertText("COMPILER X");
  // Selecting offsets 0 to 8 ("COMPILER") gives Cut and Copy something to act on. The insert makes
  // Undo available, and since nothing has been undone, Redo stays off.
  Edit()->SetSel(0, 8);
  RunIdle();
  EXPECT_TRUE(Frame()->Action(ID_EDIT_CUT)->isEnabled());
  EXPECT_TRUE(Frame()->Action(ID_EDIT_COPY)->isEnabled());
  EXPECT_TRUE(Frame()->Action(ID_EDIT_UNDO)->isEnabled());
  EXPECT_FALSE(Frame()->Action(ID_EDIT_REDO)->isEnabled());
}

TEST_F(GravikStart, TheStatusBarHasItsFourPanesAndSaysReady) {
  ASSERT_TRUE(Start());
  platform::StatusBar& bar = Frame()->StatusBar();
  ASSERT_EQ(bar.PaneCount(), 4);
  const platform::CommandId expected[] = {ID_SEPARATOR, ID_INDICATOR_LINECOL, ID_INDICATOR_CAPS,
                                          ID_INDICATOR_NUM};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.PaneId(i), expected[i]);
  // Until the first update, pane 1 shows its string, and the label is at least as wide as that
  // text so the widest value fits.
  EXPECT_EQ(bar.PaneText(1), "Ln 0000, Col 000") << "its string until the first update";
  QLabel* lineColumn = bar.PaneLabel(1);
  EXPECT_GE(lineColumn->width(), lineColumn->fontMetrics().horizontalAdvance("Ln 0000, Col 000"));

  RunIdle();
  // After idle processing the message pane shows the idle string "Ready".
  EXPECT_EQ(bar.VisibleMessage(), "Ready");
  EXPECT_EQ(bar.PaneText(2), "") << "offscreen there is no lock state to show";
  EXPECT_EQ(bar.PaneText(3), "");
}

TEST_F(GravikStart, ViewMenuTogglesTheBars) {
  ASSERT_TRUE(Start());
  // Each bar is hidden and then shown again, and both the widget's visibility and the menu check
  // mark must follow each step.
  for (platform::CommandId id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    // The widget is fetched before the first command, so the same widget is checked after hiding
    // and after showing.
    QWidget* bar = Frame()->GetControlBar(id);
    Frame()->SendCommand(id);
    RunIdle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(Frame()->Action(id)->isChecked());
    Frame()->SendCommand(id);
    RunIdle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(Frame()->Action(id)->isChecked());
  }
}

TEST_F(GravikStart, TheTextIsInCourierNewAtTheSystemFontsSize) {
  ASSERT_TRUE(Start());
  const QFont font = Edit()->Font();
  EXPECT_EQ(font.family(), "Courier New");
  EXPECT_FALSE(font.bold());
  EXPECT_FALSE(font.italic());
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  // The point size must equal that of the application's default font.
  EXPECT_EQ(QFontInfo(font).pointSizeF(), QFontInfo(QApplication::font()).pointSizeF());
  // The line-number background is the palette's Midlight colour, converted with FromQColor.
  EXPECT_EQ(Edit()->LineNumberBackColor,
            platform::FromQColor(QApplication::palette().color(QPalette::Midlight)));
}

TEST_F(GravikStart, AFileOnTheCommandLineOpensUnmodifiedWithNothingToUndo) {
  sandbox.WriteFile("start.atg", "COMPILER Start\r\nEND Start.\r\n");
  ASSERT_TRUE(Start({sandbox.Path("start.atg")}));
  EXPECT_EQ(Frame()->windowTitle(), "start.atg - Gravik");
  // The file's "\r\n" line ends show as "\n" in the control.
  EXPECT_EQ(Text(), "COMPILER Start\nEND Start.\n");
  RunIdle();
  EXPECT_FALSE(Doc()->IsModified());
  // Loading the file is not an edit, so there is nothing to undo.
  EXPECT_FALSE(Edit()->CanUndo());
}

// The line-number margin belongs to a text that has changed: none at start-up nor after
// File > New, until the first keystroke; a loaded file shows it at once.
TEST_F(GravikStart, AnUntouchedNewDocumentShowsNoLineNumberMargin) {
  // The text starts right of the side bar, and also right of the line-number margin when that is
  // shown.
  const auto expectMargin = [this](bool shown) {
    EXPECT_EQ(Edit()->IsLineNumberMarginShown(), shown);
    EXPECT_EQ(Edit()->TextRect().left(),
              platform::EditCtrl::SideBarWidth + (shown ? Edit()->LineNumberMarginWidth() : 0));
  };
  ASSERT_TRUE(Start());
  {
    SCOPED_TRACE("at start-up");
    expectMargin(false);
  }
  // The key click goes to the focused widget, so the text gets the focus first.
  FocusText();
  QTest::keyClick(Edit(), Qt::Key_A);
  {
    SCOPED_TRACE("after the first keystroke");
    expectMargin(true);
  }
  // The No declines to save the typed "a", so File > New discards it.
  sandbox.answers = {QMessageBox::No};
  Frame()->SendCommand(ID_FILE_NEW);
  {
    SCOPED_TRACE("after File > New");
    expectMargin(false);
  }
  sandbox.WriteFile("empty.atg", "");
  ASSERT_NE(app->OpenDocumentFile(sandbox.Path("empty.atg")), nullptr);
  {
    SCOPED_TRACE("after opening a file, an empty one too");
    expectMargin(true);
  }
}

TEST_F(GravikStart, AMissingFileOnTheCommandLineEndsTheStartWithAMessage) {
  // Start reports failure, the only message is the not-found text, and no main window is left.
  EXPECT_FALSE(Start({sandbox.Path("gone.atg")}));
  EXPECT_EQ(sandbox.messages, std::vector<QString>{sandbox.Path("gone.atg") + " was not found."});
  EXPECT_EQ(app->MainWnd(), nullptr);
  // nullopt means that no value was stored under ".atg".
  EXPECT_EQ(platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, ".atg"), std::nullopt)
      << "no association is written in that run";
}

// The store keeps the Windows values exactly; the desktop entry starts the program with the
// file or with nothing, never with its folder as a second word.
TEST_F(GravikStart, TheStartWritesTheFileAssociation) {
  ASSERT_TRUE(Start());
  const QString program = QCoreApplication::applicationFilePath();
  // The path and the folder are encoded with encodeName so that they match the stored bytes.
  const std::string path = QFile::encodeName(program).toStdString();
  const std::string folder = QFile::encodeName(QFileInfo(program).path()).toStdString();
  EXPECT_EQ(platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, ".atg"), "atgfile");
  EXPECT_EQ(platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, "atgfile\\DefaultIcon"),
            "\"" + path + "\",-128");
  EXPECT_EQ(platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, "atgfile\\shell\\open\\command"),
            "\"" + path + "\"  \"%1\" \"" + folder + "\"");

  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  QFile entry(data + "/applications/gravik.desktop");
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  // The surrounding line feeds make the check match a whole Exec line: the program word followed
  // by " %f" and nothing more.
  EXPECT_TRUE(
      entry.readAll().contains("\nExec=" + platform::DesktopExecWord(program).toUtf8() + " %f\n"));
  // The same icon sizes as the installed ones.
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    // Each icon file must exist under its size's folder and have exactly that size, e.g. 48x48
    // under 48x48/apps.
    EXPECT_EQ(QImage(data + QString("/icons/hicolor/%1x%1/apps/gravik.png").arg(size)).size(),
              QSize(size, size))
        << size;
  }
}

TEST_F(GravikStart, AboutShowsTheAboutBoxModally) {
  ASSERT_TRUE(Start());
  QString caption;
  // Instead of showing the dialog, the callback records its caption and answers Accepted.
  platform::testing::SetModalDialogAnswer([&](platform::Dialog& dialog) {
    caption = dialog.windowTitle();
    return int(QDialog::Accepted);
  });
  Frame()->SendCommand(ID_APP_ABOUT);
  // Clearing the answer keeps later modal dialogs from reaching this lambda, whose captured
  // reference to caption would outlive this test.
  platform::testing::SetModalDialogAnswer({});
  EXPECT_EQ(caption, "About Gravik");
}

}  // namespace
}  // namespace gravik_test
