#pragma once
// The frame's two kinds of bars: a toolbar built from a toolbar resource, and a status bar
// with a stretching message pane and indicator panes that the idle updates fill in.

#include <QStatusBar>
#include <QToolBar>
#include <vector>

#include "Resources.h"

class QLabel;

namespace platform {

class FrameWnd;
class ToolBarButtons;

class ToolBar : public QToolBar {
  Q_OBJECT

 public:
  ToolBar();

  // Makes the toolbar a bar of the frame under the id (flat buttons, a gripper, tooltips,
  // prompts in the status bar while the pointer rests on a button), named after the command
  // of the same id. Floating, the bar can be resized by its edges: its buttons then wrap
  // into as many rows as the new size asks for.
  bool CreateEx(FrameWnd* frame, CommandId id);
  // The buttons of the toolbar resource, in order, each showing its command's action.
  bool LoadToolBar(ResourceId id);
  // The sides the bar may be docked at; it may float as well.
  void EnableDocking(Qt::ToolBarAreas areas);

  CommandId BarId() const { return id_; }
  // The commands of the buttons in order, 0 for a separator.
  const std::vector<CommandId>& ButtonIds() const { return buttons_; }
  // The rows the buttons take now.
  int RowCount() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The edges of a floating bar that resize it, where the point lies on one.
  Qt::Edges ResizeEdgesAt(QPoint point) const;
  // Follows the pointer, moved that far since it grabbed the edges in resizing_.
  void ResizeFloating(QPoint moved);

  FrameWnd* frame_ = nullptr;
  CommandId id_ = 0;
  std::vector<CommandId> buttons_;
  ToolBarButtons* buttonRows_ = nullptr;
  Qt::Edges resizing_;
  QPoint pressPoint_;
  QRect pressGeometry_;
  int pressRowsWidth_ = 0;
  bool edgeCursor_ = false;
};

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  StatusBar();

  bool Create(FrameWnd* frame, CommandId id);
  // One pane per id: 0 is the message pane, which stretches; every other pane loads the
  // string under its id, is as wide as that text and shows it until its first update.
  // False when a pane's string is missing.
  bool SetIndicators(const CommandId* ids, int count);

  CommandId BarId() const { return id_; }
  int PaneCount() const { return static_cast<int>(panes_.size()); }
  CommandId PaneId(int index) const { return panes_[index].id; }
  // What the pane shows: its text while enabled, nothing while disabled.
  QString PaneText(int index) const;
  QLabel* PaneLabel(int index) const { return panes_[index].label; }

  void SetPaneText(int index, const QString& text);
  void EnablePane(int index, bool enabled);
  // The message pane's text while no prompt covers it.
  void SetMessageText(const QString& text);
  // What the message area shows now: a prompt while one is shown, else the message pane.
  QString VisibleMessage() const;

 private:
  struct Pane {
    CommandId id;
    QLabel* label;
    QString text;
    bool enabled = true;
  };
  void ShowPane(const Pane& pane);

  CommandId id_ = 0;
  std::vector<Pane> panes_;
  QLabel* messagePane_ = nullptr;
};

}  // namespace platform
