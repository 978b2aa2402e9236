#pragma once
// The main frame: a QMainWindow built from the resource tables (menu bar, accelerators,
// icon, title), with bars that a subclass creates in OnCreate and the view as its client
// area. It owns one QAction per command id, routes commands to the active view, then to
// itself, then to the application, and brings every action, status pane and the caption up
// to date whenever the event loop falls idle. Print preview is shown inside the frame.

#include <QMainWindow>
#include <QPointer>
#include <map>
#include <vector>

#include "CmdTarget.h"

class QMenu;
class QShortcut;

namespace platform {

class Document;
class PrintPreviewPane;
class SingleDocTemplate;
class StatusBar;
class ToolBar;
class View;

class FrameWnd : public QMainWindow, public CmdTarget {
  Q_OBJECT

 public:
  FrameWnd();
  ~FrameWnd() override;

  // Loads title, icon, menu and accelerators of the resource id, then runs OnCreate, which
  // makes the view for the document. False when OnCreate failed.
  bool LoadFrame(ResourceId id, SingleDocTemplate* docTemplate, Document* document);
  // The view's initial update, the caption, and the window shown when makeVisible.
  void InitialUpdateFrame(Document* document, bool makeVisible);

  View* GetActiveView() const;
  Document* GetActiveDocument() const { return document_; }
  const QString& AppTitle() const { return appTitle_; }

  // ---- Commands
  // The one action of the command id, made on first use.
  QAction* Action(CommandId id);
  QAction* FindAction(CommandId id) const;
  bool OnCmdMsg(CommandId id, CmdCode code, CmdUI* ui) override;
  // Routes the command to its handler; false when none took it.
  bool SendCommand(CommandId id);
  // Whether the command's item would be enabled now (its update handler, else whether any
  // handler exists).
  bool IsCommandEnabled(CommandId id);
  // The idle update: every action, every status pane and the caption.
  void OnIdleUpdateCmdUI();
  void OnUpdateFrameTitle();

  // ---- Bars
  void RegisterControlBar(CommandId id, QWidget* bar);
  QWidget* GetControlBar(CommandId id) const;
  StatusBar* GetMessageBar() const;
  // The sides that bars docked afterwards may take.
  void EnableDocking(Qt::ToolBarAreas areas);
  void DockControlBar(ToolBar* bar, Qt::ToolBarArea area = Qt::TopToolBarArea);
  void OnBarCheck(CommandId id);
  void OnUpdateControlBarMenu(CmdUI& ui);
  void OnUpdateKeyIndicator(CmdUI& ui);
  // The frame offers no menu of its own over its bars: right-clicking them shows nothing.
  QMenu* createPopupMenu() override { return nullptr; }

  // ---- Print preview
  void ShowPrintPreview(View* view);
  void ClosePrintPreview();
  PrintPreviewPane* GetPrintPreview() const { return preview_; }

 protected:
  // Creates the client view; -1 fails the frame. Subclasses call it first, then make bars.
  virtual int OnCreate();
  bool DispatchToMap(CommandId id, CmdCode code, CmdUI* ui) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenuBar(ResourceId id);
  void BuildAccelerators(ResourceId id);
  // Shows a command's prompt in the message pane; an empty one brings the idle message back.
  void ShowPrompt(const QString& prompt);
  void ApplyUpdate(QAction* action, CommandId id);
  void UpdateStatusPanes();
  void OnIdle();

  static const MessageMap<FrameWnd> messageMap_;

  QString appTitle_;
  SingleDocTemplate* template_ = nullptr;
  Document* document_ = nullptr;
  View* view_ = nullptr;
  std::map<CommandId, QAction*> actions_;
  std::map<CommandId, QWidget*> bars_;
  std::vector<QShortcut*> accelerators_;
  std::vector<QKeyCombination> acceleratorKeys_;
  Qt::ToolBarAreas dockingAreas_ = Qt::AllToolBarAreas;
  bool updating_ = false;
  bool idlePending_ = true;  // events were handled since the last idle update
  // The menu of the menu bar that is open, whose highlighted item's prompt the message pane
  // keeps showing.
  QPointer<QMenu> openMenu_;

  PrintPreviewPane* preview_ = nullptr;
  std::vector<QPointer<QWidget>> barsHiddenByPreview_;
};

}  // namespace platform
