// The frame built from the resources: caption, menus, toolbar, status bar, View toggles and
// the print preview inside the frame.

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include "FakeProgram.h"
#include "framework/DocTemplate.h"
#include "framework/PagePreview.h"
#include "framework/PrintPreviewPane.h"
#include "framework/StandardIds.h"

namespace {

namespace ids = platform::ids;

class FrameworkFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.Initialize({"fake"}));
    frame = app.GetFrame();
  }
  void TearDown() override { app.ExitInstance(); }

  // Collects the texts of the visible actions only, writing each separator as "-", so hidden items
  // never appear in the lists the tests compare.
  QStringList MenuTexts(QMenu* menu) const {
    QStringList texts;
    for (QAction* action : menu->actions())
      if (action->isVisible()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  }

  // The sandbox is declared before the app, so it is built first and destroyed after the app.
  fake::Sandbox sandbox;
  fake::App app;
  fake::Frame* frame = nullptr;
};

TEST_F(FrameworkFrame, ANewDocumentIsUntitledInTheCaption) {
  EXPECT_EQ(frame->windowTitle(), "Untitled - Fake");
  EXPECT_EQ(app.Doc()->GetTitle(), "Untitled");
  EXPECT_EQ(app.GetView()->initialUpdates, 1);
}

TEST_F(FrameworkFrame, MenusComeFromTheResourceWithThePlaceholderGrayed) {
  QStringList bar;
  for (QAction* action : frame->menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Test", "&View"}));

  // Idle processing runs before the menu is read, and the placeholder's grayed state is checked
  // after it.
  fake::RunIdle();
  QMenu* file = frame->menuBar()->actions()[0]->menu();
  EXPECT_EQ(MenuTexts(file),
            (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
                         "Print Pre&view", "-", "Recent File", "-", "E&xit"}));
  // The first recent-file entry stands as the grayed "Recent File" placeholder shown in the list
  // above.
  EXPECT_FALSE(frame->Action(ids::FileMruFirst)->isEnabled());
}

TEST_F(FrameworkFrame, ToolbarButtonsFollowTheResourceWithPromptsAndTooltips) {
  EXPECT_EQ(frame->toolBar.ButtonIds(),
            (std::vector<platform::CommandId>{ids::FileNew, ids::FileSave, 0, fake::AllHandle}));
  EXPECT_EQ(frame->toolBar.allowedAreas(), Qt::AllToolBarAreas);
  EXPECT_TRUE(frame->toolBar.isMovable());
  EXPECT_TRUE(frame->toolBar.isFloatable());
  EXPECT_EQ(frame->toolBarArea(&frame->toolBar), Qt::TopToolBarArea);

  QAction* newAction = frame->Action(ids::FileNew);
  // The status tip is the prompt shown in the status bar, and the tooltip is the short name shown
  // over the button.
  EXPECT_EQ(newAction->statusTip(), "Create a new document");
  EXPECT_EQ(newAction->toolTip(), "New");
}

TEST_F(FrameworkFrame, PromptsCoverTheIdleMessageWhileShown) {
  fake::RunIdle();
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Ready");
  QStatusTipEvent show("Create a new document");
  QCoreApplication::sendEvent(frame, &show);
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Create a new document");
  // A status tip with empty text ends the prompt, and the bar falls back to the idle message.
  QStatusTipEvent hide("");
  QCoreApplication::sendEvent(frame, &hide);
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Ready");
}

TEST_F(FrameworkFrame, AMenuOpenedFromTheKeyboardShowsThePromptOfItsHighlightedItem) {
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  fake::RunIdle();
  QMenu* file = frame->menuBar()->actions()[0]->menu();
  // Pressing Alt, clicking F with Alt held and releasing Alt opens File from the keyboard, so its
  // first item, New, is highlighted and its prompt is shown.
  QTest::keyPress(frame, Qt::Key_Alt, Qt::AltModifier);
  QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
  QTest::keyRelease(frame, Qt::Key_Alt);
  ASSERT_TRUE(file->isVisible());
  fake::RunIdle();
  EXPECT_EQ(file->activeAction(), frame->Action(ids::FileNew));
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Create a new document");

  // Once the menu closes and idle processing runs, the prompt gives way to "Ready" again.
  file->close();
  fake::RunIdle();
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Ready");
}

TEST_F(FrameworkFrame, TheToolbarHasItsNameAndRightClickingTheBarsShowsNoMenu) {
  EXPECT_EQ(frame->toolBar.windowTitle(), "Toolbar");
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  for (QWidget* bar :
       std::initializer_list<QWidget*>{&frame->toolBar, frame->menuBar(), &frame->statusBar}) {
    SCOPED_TRACE(bar->metaObject()->className());
    // The point is 3 pixels inside the right edge at mid-height; for a bar 400 by 30 it is (397,
    // 15).
    const QPoint point(bar->width() - 3, bar->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
    QCoreApplication::sendEvent(bar, &click);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_EQ(popup, nullptr);
    // Closing any popup that did appear keeps it from becoming the active popup seen for the next
    // bar.
    if (popup) popup->close();
  }
}

// Presses the left button at the point of the widget, moves the pointer by the distance in
// steps and lets go, as a person's drag does.
void Drag(QWidget& widget, QPoint from, QPoint by) {
  // The global position is taken once at the press, and each event adds its offset to that start.
  const QPoint global = widget.mapToGlobal(from);
  QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
  constexpr int steps = 4;
  for (int step = 1; step <= steps; ++step) {
    // With by (0, 1200) and 4 steps, the pointer passes (0, 300), (0, 600), (0, 900) and (0, 1200)
    // from the start.
    const QPoint moved = by * step / steps;
    QMouseEvent move(QEvent::MouseMove, from + moved, global + moved, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
  }
  QMouseEvent release(QEvent::MouseButtonRelease, from + by, global + by, Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &release);
}

TEST_F(FrameworkFrame, AFloatingToolbarChangesItsShapeWhenItsEdgesAreDragged) {
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  platform::ToolBar& bar = frame->toolBar;
  EXPECT_EQ(bar.RowCount(), 1);

  // Dragged by its gripper far from every side of the frame, the bar floats.
  const QPoint gripper(bar.layout()->contentsMargins().left() +
                           bar.style()->pixelMetric(QStyle::PM_ToolBarHandleExtent) / 2,
                       bar.height() / 2);
  // 1200 pixels straight down takes the bar well away from every side of the frame.
  Drag(bar, gripper, QPoint(0, 1200));
  fake::RunIdle();
  ASSERT_TRUE(bar.isFloating());
  // The floating one-row size is kept so that the later drags can be compared with it.
  const QSize oneRow = bar.size();

  // Its right edge dragged to the left wraps the buttons into more rows...
  Drag(bar, QPoint(bar.width() - 1, bar.height() / 2), QPoint(-oneRow.width() / 2, 0));
  EXPECT_GT(bar.RowCount(), 1);
  EXPECT_LT(bar.width(), oneRow.width());
  EXPECT_GT(bar.height(), oneRow.height());

  // ...and its bottom edge dragged up brings them back into one row.
  Drag(bar, QPoint(bar.width() / 2, bar.height() - 1), QPoint(0, -bar.height()));
  EXPECT_EQ(bar.RowCount(), 1);
  EXPECT_EQ(bar.size(), oneRow);

  // Docked at a side, the buttons stand in one column.
  frame->addToolBar(Qt::LeftToolBarArea, &bar);
  fake::RunIdle();
  EXPECT_FALSE(bar.isFloating());
  EXPECT_GT(bar.height(), bar.width());
}

TEST_F(FrameworkFrame, ViewCommandsToggleTheirBarsWithACheckMark) {
  // Each bar is toggled twice, so it ends visible as it began before the next id is tried.
  for (platform::CommandId id : {ids::ViewToolbar, ids::ViewStatusBar}) {
    QWidget* bar = frame->GetControlBar(id);
    ASSERT_NE(bar, nullptr);
    fake::RunIdle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame->Action(id)->isChecked());

    // The check mark is read after idle processing, and after each command it matches the bar's
    // visibility.
    frame->SendCommand(id);
    fake::RunIdle();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(frame->Action(id)->isChecked());

    frame->SendCommand(id);
    fake::RunIdle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame->Action(id)->isChecked());
  }
}

TEST_F(FrameworkFrame, PreviewReplacesTheViewAndHidesEveryBarButTheStatusBar) {
  fake::View* view = app.GetView();
  frame->SendCommand(ids::FilePrintPreview);
  platform::PrintPreviewPane* preview = frame->GetPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(frame->centralWidget(), preview);
  EXPECT_FALSE(frame->menuBar()->isVisible());
  EXPECT_FALSE(frame->toolBar.isVisible());
  EXPECT_TRUE(frame->statusBar.isVisible());
  // While the preview is the central widget there is no active view, so the frame's commands no
  // longer go to the view.
  EXPECT_EQ(frame->GetActiveView(), nullptr) << "commands no longer reach the view";

  EXPECT_FALSE(preview->Preview()->SheetImage(0).isNull());
  // Opening the preview prints page 1 through the view to draw the sheet.
  EXPECT_EQ(view->printedPages, std::vector<int>{1}) << "the view prints the page shown";

  // Closing the preview stores the page count, 2 here, under Settings/PreviewPages; the count is
  // read back below and used again when the preview next opens.
  preview->SetPagesShown(2);
  preview->CloseAction()->trigger();
  EXPECT_EQ(frame->GetPrintPreview(), nullptr);
  EXPECT_EQ(frame->centralWidget(), app.GetView());
  EXPECT_TRUE(frame->menuBar()->isVisible());
  EXPECT_TRUE(frame->toolBar.isVisible());
  EXPECT_EQ(QSettings("Fake Org", "FakeApp").value("Settings/PreviewPages").toInt(), 2);

  frame->SendCommand(ids::FilePrintPreview);
  EXPECT_EQ(frame->GetPrintPreview()->PagesShown(), 2) << "the page setting is remembered";
  // The preview is closed so the frame is back to its view before TearDown.
  frame->ClosePrintPreview();
}

TEST_F(FrameworkFrame, ABarHiddenBeforeThePreviewStaysHiddenAfterIt) {
  // The toolbar is hidden before the preview opens; closing the preview restores the bars as they
  // were, so it stays hidden.
  frame->SendCommand(ids::ViewToolbar);
  frame->SendCommand(ids::FilePrintPreview);
  frame->ClosePrintPreview();
  EXPECT_FALSE(frame->toolBar.isVisible());
  EXPECT_TRUE(frame->statusBar.isVisible());
}

// A frame whose status bar names a pane without a string, so its creation fails.
class FrameWithoutPaneString : public platform::FrameWnd {
  // The base creation runs first, and its -1 is passed on unchanged.
  int OnCreate() override {
    // Id 59999 has no string, so SetIndicators fails and creation returns -1; the count 2 matches
    // this array.
    static const platform::CommandId panes[] = {ids::Separator, 59999};
    if (platform::FrameWnd::OnCreate() == -1) return -1;
    if (!statusBar_.Create(this, ids::ViewStatusBar) || !statusBar_.SetIndicators(panes, 2))
      return -1;
    return 0;
  }
  platform::StatusBar statusBar_;
};

class AppWithFailingFrame : public platform::App {
 public:
  // The app uses the fake resources, but its frame is the failing one.
  AppWithFailingFrame() : platform::App(fake::Resources()) {}

 protected:
  bool InitInstance() override {
    // The template makes the fake document and the fake view, but its frame is the one whose
    // creation fails.
    AddDocTemplate(std::make_unique<platform::SingleDocTemplate>(
        fake::MainId, [] { return std::make_unique<fake::Document>(); },
        [] { return std::make_unique<FrameWithoutPaneString>(); }, [] { return new fake::View; }));
    // The command line starts the new empty document, and its failure becomes the result of
    // InitInstance.
    return ProcessShellCommand(ParseCommandLine());
  }
};

TEST(FrameworkFrameCreation, AFrameThatCannotBeMadeEndsTheStart) {
  fake::Sandbox sandbox;
  AppWithFailingFrame app;
  EXPECT_FALSE(app.Initialize({"fake"}));
  // Exactly one message, the failed empty document, reaches the sandbox.
  EXPECT_EQ(sandbox.messages, std::vector<QString>{"Failed to create empty document."});
  // After the failure neither a main window nor a document is left behind.
  EXPECT_EQ(app.MainWnd(), nullptr);
  EXPECT_EQ(app.GetDocTemplate()->GetDocument(), nullptr);
  app.ExitInstance();
}

}  // namespace
