#pragma once
// The buttons of a toolbar, laid out in rows: one row while the bar is docked at the top or the
// bottom, one column while it is docked at a side, and while it floats as many rows as the
// width it is given needs, so that resizing a floating bar changes its shape. A separator that
// would open a row is left out.

#include <QWidget>
#include <vector>

class QAction;

namespace platform {

class ToolBarButtons : public QWidget {
  Q_OBJECT

 public:
  explicit ToolBarButtons(QWidget* parent);

  void AddButton(QAction* action, QSize iconSize);
  void AddSeparator();

  void SetOrientation(Qt::Orientation orientation);
  // The width the rows may take; 0 puts every button in one row (or column).
  void SetWrapWidth(int width);
  // The narrowest width that lays the buttons out in at most that many rows.
  int WidthForRows(int rows) const;
  int RowCount() const { return rowCount_; }
  int RowHeight() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  struct Arrangement {
    std::vector<QRect> places;  // per item; an empty rectangle hides it
    QSize size;
    int rows = 0;
  };
  Arrangement Arrange(int wrapWidth) const;
  void Apply();

  std::vector<QWidget*> items_;
  std::vector<bool> separators_;
  Qt::Orientation orientation_ = Qt::Horizontal;
  int wrapWidth_ = 0;
  int rowCount_ = 1;
};

}  // namespace platform
