// The frame built from the resources: caption, menus, toolbar, status bar, View toggles and
// the print preview inside the frame.

#include <QCoreApplication>
#include <QMenuBar>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QStatusTipEvent>
#include <gtest/gtest.h>

#include "FakeProgram.h"
#include "framework/DocTemplate.h"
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

  QStringList MenuTexts(QMenu* menu) const {
    QStringList texts;
    for (QAction* action : menu->actions())
      if (action->isVisible()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  }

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

  fake::RunIdle();
  QMenu* file = frame->menuBar()->actions()[0]->menu();
  EXPECT_EQ(MenuTexts(file),
            (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-",
                         "Print Pre&view", "-", "Recent File", "-", "E&xit"}));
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
  EXPECT_EQ(newAction->statusTip(), "Create a new document");
  EXPECT_EQ(newAction->toolTip(), "New");
}

TEST_F(FrameworkFrame, PromptsCoverTheIdleMessageWhileShown) {
  fake::RunIdle();
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Ready");
  QStatusTipEvent show("Create a new document");
  QCoreApplication::sendEvent(frame, &show);
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Create a new document");
  QStatusTipEvent hide("");
  QCoreApplication::sendEvent(frame, &hide);
  EXPECT_EQ(frame->statusBar.VisibleMessage(), "Ready");
}

TEST_F(FrameworkFrame, ViewCommandsToggleTheirBarsWithACheckMark) {
  for (platform::CommandId id : {ids::ViewToolbar, ids::ViewStatusBar}) {
    QWidget* bar = frame->GetControlBar(id);
    ASSERT_NE(bar, nullptr);
    fake::RunIdle();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(frame->Action(id)->isChecked());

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
  frame->SendCommand(ids::FilePrintPreview);
  platform::PrintPreviewPane* preview = frame->GetPrintPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(frame->centralWidget(), preview);
  EXPECT_FALSE(frame->menuBar()->isVisible());
  EXPECT_FALSE(frame->toolBar.isVisible());
  EXPECT_TRUE(frame->statusBar.isVisible());
  EXPECT_EQ(frame->GetActiveView(), nullptr) << "commands no longer reach the view";

  preview->Preview()->updatePreview();
  EXPECT_EQ(preview->Preview()->pageCount(), 3);

  preview->SetPagesShown(2);
  preview->CloseAction()->trigger();
  EXPECT_EQ(frame->GetPrintPreview(), nullptr);
  EXPECT_EQ(frame->centralWidget(), app.GetView());
  EXPECT_TRUE(frame->menuBar()->isVisible());
  EXPECT_TRUE(frame->toolBar.isVisible());
  EXPECT_EQ(QSettings("Fake Org", "FakeApp").value("Settings/PreviewPages").toInt(), 2);

  frame->SendCommand(ids::FilePrintPreview);
  EXPECT_EQ(frame->GetPrintPreview()->PagesShown(), 2) << "the page setting is remembered";
  frame->ClosePrintPreview();
}

TEST_F(FrameworkFrame, ABarHiddenBeforeThePreviewStaysHiddenAfterIt) {
  frame->SendCommand(ids::ViewToolbar);
  frame->SendCommand(ids::FilePrintPreview);
  frame->ClosePrintPreview();
  EXPECT_FALSE(frame->toolBar.isVisible());
  EXPECT_TRUE(frame->statusBar.isVisible());
}

// A frame whose status bar names a pane without a string, so its creation fails.
class FrameWithoutPaneString : public platform::FrameWnd {
  int OnCreate() override {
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
  AppWithFailingFrame() : platform::App(fake::Resources()) {}

 protected:
  bool InitInstance() override {
    AddDocTemplate(std::make_unique<platform::SingleDocTemplate>(
        fake::MainId, [] { return std::make_unique<fake::Document>(); },
        [] { return std::make_unique<FrameWithoutPaneString>(); }, [] { return new fake::View; }));
    return ProcessShellCommand(ParseCommandLine());
  }
};

TEST(FrameworkFrameCreation, AFrameThatCannotBeMadeEndsTheStart) {
  fake::Sandbox sandbox;
  AppWithFailingFrame app;
  EXPECT_FALSE(app.Initialize({"fake"}));
  EXPECT_EQ(sandbox.messages, std::vector<QString>{"Failed to create empty document."});
  EXPECT_EQ(app.MainWnd(), nullptr);
  EXPECT_EQ(app.GetDocTemplate()->GetDocument(), nullptr);
  app.ExitInstance();
}

}  // namespace
