#pragma once
// The kit's edit control: a programmer's editor widget, the view of an EditModel (the text, its
// undo history, its markers). It keeps the caret, the selection, the layout and the colouring
// tables; it turns keys, mouse and clipboard into steps of the model, scrolls by rows and by
// MaxCharWidth, draws a side bar and an optional line-number margin, and paints the text in
// colour runs. Offsets are byte offsets into the text; rows and columns count
// from 0. Subclasses hook in through NotifyTextChanged, PasteClipboardText and PaintTextArea.

#include <QAbstractScrollArea>
#include <QFont>
#include <QRect>
#include <QTimer>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ColorBlockCheckpoints.h"
#include "ColorTables.h"
#include "EditModel.h"
#include "draw/RowGeometry.h"

class QMimeData;

namespace platform {

class PaintDC;

class EditCtrl : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int TabSize = 4;
  static constexpr int LineSpacing = 1;
  static constexpr int SideBarWidth = 20;
  static constexpr bool KeepTabs = true;
  // The margin's minimum width until the owner sets one.
  static constexpr int DefaultLineNumberMinWidth = 40;
  // The private clipboard format; text under it is the control's own bytes with CR LF ends.
  static constexpr const char* PrivateClipboardFormat = "BCGP_TEXT";

  explicit EditCtrl(QWidget* parent = nullptr);
  ~EditCtrl() override;

  // ---- The text
  // The model beneath the control; its steps and signals are open to the control's owner.
  EditModel& Model() { return model_; }
  const EditModel& Model() const { return model_; }
  const TextBuffer& Buffer() const { return text_; }
  std::string GetText() const { return text_.Text(); }
  // The whole text without a copy; valid until the next change of the text or the next view.
  std::string_view TextView() const { return text_.View(); }
  int GetTextLength() const { return text_.Length(); }
  // Loads a text: the caret goes to 0, the selection is cleared, the text is replaced by the
  // bytes before the first NUL, through the insertion filter and without an undo record;
  // NotifyTextChanged runs once, every undo record is deleted and the control counts as not
  // modified.
  void SetText(std::string_view bytes);
  // Inserts text as a whole through the insertion filter, as one undo record, at `offset`
  // (the caret when -1); the caret ends up after it and the selection is cleared, not
  // replaced. Returns the offset after the text.
  int InsertText(std::string_view bytes, int offset = -1, bool redraw = true);
  // Inserts one byte at the caret as a change of its own: never merged with typing, never
  // replacing the character at the caret, never breaking a long line.
  void InsertCharAtCaret(char byte, bool redraw = true);
  // Deletes the bytes between the two offsets (in either order) as one change; the caret goes
  // to the smaller offset.
  void DeleteTextRange(int from, int to, bool redraw = true);

  // ---- Rows
  int LastRowIndex() const { return text_.LastRowIndex(); }
  int RowOfOffset(int offset) const { return text_.RowOfOffset(offset); }
  int RowStartOffset(int row) const { return text_.RowStartOffset(row); }
  int LineStartOffset(int offset) const { return text_.LineStartOffset(offset); }
  int LineEndOffset(int offset) const { return text_.LineEndOffset(offset); }
  // The column of an offset in its row, tabs counted to the next multiple of TabSize.
  int ColumnOfOffset(int offset) const;
  // The columns that a row's text takes.
  int RowWidthInColumns(int row) const;

  // ---- Caret and selection
  int CaretOffset() const { return caret_; }
  int CaretRow() const { return text_.RowOfOffset(caret_); }
  int CaretColumn() const { return ColumnOfOffset(caret_); }
  // Puts the caret at the offset (clamped to the text) and scrolls it into view. With `select`
  // the selection runs from its anchor (or the old caret) to the new caret, else it is cleared.
  void MoveCaretToOffset(int offset, bool select = false);
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  bool HasSelection() const { return selStart_ >= 0 && selStart_ != selEnd_; }
  // Selects from anchor to end and puts the caret at end; -1, -1 or an empty range clears the
  // selection.
  void SetSel(int anchor, int end);
  void SelectAll();
  std::string GetSelectedText() const;
  bool IsOffsetSelected(int offset) const;
  // The word (a run of bytes that are no word delimiters) that holds the offset or ends at it;
  // empty when there is none.
  std::string WordAt(int offset) const;
  bool IsOverwriteMode() const { return overwrite_; }
  void SetOverwriteMode(bool overwrite);

  // ---- Clipboard
  bool CanCopy() const { return HasSelection(); }
  bool CanCut() const { return HasSelection(); }
  bool CanPaste() const;
  bool Copy();
  bool Cut();
  bool Paste() { return PasteClipboardText(-1); }

  // ---- Undo
  bool CanUndo() const { return model_.CanUndo(); }
  bool CanRedo() const { return model_.CanRedo(); }
  bool Undo();
  bool Redo();
  // Drops the newest undo record; the text stays as it is.
  void RemoveLastUndoRecord() { model_.RemoveNewestRecord(); }
  int UndoRecordCount() const { return model_.RecordCount(); }
  bool IsTextModified() const { return model_.IsModified(); }
  // The text as it now is has been stored: not modified, and undo or redo back here clears the
  // modified state again.
  void MarkSaved() { model_.MarkSaved(); }
  // Marks the text modified without a change to undo.
  void SetTextModified() { model_.SetModified(); }

  // ---- Geometry and scrolling
  QRect TextRect() const { return textRect_; }
  int LineHeight() const { return lineHeight_; }
  int MaxCharWidth() const { return maxCharWidth_; }
  // The width of one column: every byte takes one cell, a tab up to TabSize cells.
  int CellWidth() const { return cellWidth_; }
  int TabStopWidth() const { return tabStopWidth_; }
  int ScrollOffsetHorz() const { return scrollOffsetHorz_; }
  int ScrollOffsetVert() const { return scrollOffsetVert_; }
  void SetScrollOffsetHorz(int columns);
  void SetScrollOffsetVert(int row);
  int TopVisibleOffset() const { return topVisibleOffset_; }
  // While a page is printed: its last offset, or -1 when the text ends on it.
  int BottomVisibleOffset() const { return bottomVisibleOffset_; }
  // Rows that fit wholly in the text area (at least 1).
  int VisibleRowCount() const;
  // The offset of the character under the point (viewport coordinates): a point right of a
  // row's text gives its line feed, a point below the last row the text length.
  int OffsetFromPoint(QPoint point) const;
  // Like OffsetFromPoint, but -1 for a point outside the text area or below the last row.
  int TextAreaOffsetFromPoint(QPoint point) const;
  // The caret position nearest to the point: the boundary between characters closest to it.
  int CaretOffsetFromPoint(QPoint point) const;
  // The top left corner of the character cell at the offset, in viewport coordinates.
  QPoint PointFromOffset(int offset) const;
  void EnsureCaretVisible();

  // ---- Line-number margin
  // Shows or hides the margin left of the text. Its width is the larger of minWidth and the
  // widest string of as many equal digits as the line count has digits, plus 3 pixels.
  void SetLineNumberMargin(bool show, int minWidth = DefaultLineNumberMinWidth);
  bool IsLineNumberMarginShown() const { return marginShown_; }
  int LineNumberMarginWidth() const { return marginShown_ ? marginWidth_ : 0; }
  // The number of decimal digits of a line count (number >= 1).
  static constexpr int DecimalDigits(int number) {
    int digits = 1;
    for (int rest = number / 10; rest != 0; rest /= 10) ++digits;
    return digits;
  }

  // ---- Font
  void SetFont(const QFont& font);
  QFont Font() const { return font_; }

  // ---- Colours (0x00BBGGRR; kDefaultColor follows the palette)
  ColorRef EditTextColor = kDefaultColor;
  ColorRef EditBackColor = kDefaultColor;
  ColorRef LineNumberBackColor = kDefaultColor;
  ColorRef SelTextColor() const { return selTextColor_; }
  ColorRef SelBackColor() const { return selBackColor_; }
  ColorRef InactiveSelTextColor() const { return inactiveSelTextColor_; }
  ColorRef InactiveSelBackColor() const { return inactiveSelBackColor_; }
  ColorRef GetEffectiveTextColor() const;
  ColorRef GetEffectiveBackColor() const;
  ColorRef GetEffectiveLineNumberBackColor() const;
  // Sets the selection colours from the palette's highlight colours, the inactive ones derived.
  void UpdateSelectionColors();

  // ---- Colouring
  bool AddColorBlock(std::string_view open, std::string_view close, bool wholeText,
                     ColorRef textColor, ColorRef backColor, bool ignoreCase);
  void AddKeywordColor(std::string_view word, ColorRef textColor, ColorRef backColor,
                       bool caseSensitive);
  const ColorTables& ColorTable() const { return colorTables_; }

  // ---- Row markers and moving around
  static constexpr int BookmarkMarker = 1;
  // Removes the row's marker of the type, or puts one there; returns whether it is there now.
  bool ToggleRowMarker(int row, int type = BookmarkMarker, bool redraw = true, int priority = 0);
  bool HasRowMarker(int row, int type = BookmarkMarker) const {
    return model_.Markers().Has(row, type);
  }
  const std::vector<RowMarker>& RowMarkerList() const { return model_.Markers().All(); }
  // Puts the caret at the start of the next (or previous) row with a marker of the type,
  // wrapping around; false when there is none.
  bool GoToAdjacentMarker(int type, bool forward);
  // Puts the caret at the start of the 1-based line and scrolls it into view; false, changing
  // nothing, for a line that does not exist.
  bool JumpToLine(int line);

  // ---- Finding
  // Searches for the bytes downwards from the selection's end (or the caret), or upwards from
  // its start, wrapping around the text once, and selects the match. Without matchCase letters
  // match in either case; with wholeWord the match must stand between word delimiters.
  bool FindText(std::string_view what, bool down, bool matchCase, bool wholeWord);

  // ---- Printing
  // Paints one page (numbered from 1) of the text into pageRect on a printer's device context
  // and returns whether more pages follow. The control's own layout is left as it was.
  bool PrintPage(PaintDC& dc, const QRect& pageRect, int pageNumber);
  // The number of pages PrintPage makes of the text on the device.
  int PrintPageCount(const QPaintDevice& device, const QRect& pageRect) const;

  // ---- Hooks
  // Runs after every change of the text. The default tells the parent through editChanged().
  virtual void NotifyTextChanged(int offset, const std::string& text, bool inserted);
  // Replaces the selection with the clipboard's text at the caret as one undo step. Returns
  // false, changing nothing, when the clipboard holds no text. `position` -1 means the caret;
  // another value moves the caret there first.
  virtual bool PasteClipboardText(int position = -1);
  // Paints the rows of the text area that the device context's clip box holds.
  virtual void PaintTextArea(PaintDC& dc);

 signals:
  // The text changed (the kit's edit-change message to its owner).
  void editChanged();
  // The caret moved or the text under it changed; for line and column displays.
  void caretMoved();

 protected:
  // Where subclasses add colour areas after the comment areas of the painted range, which
  // holds the offsets first..last. Areas earlier in the list win; only those overlapping the
  // range matter.
  virtual void AppendColorAreas(std::vector<ColorArea>& areas, int first, int last);
  // Draws one run of equally coloured text in the device context's colours with x as its left
  // edge and returns its width.
  int DrawTextRun(PaintDC& dc, std::string_view run, const QRect& rowRect, int textOrigin);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // ---- Editing (EditCtrl.cpp)
  // The model made a change: the caret goes to caretAfter, the layout follows, the hook runs.
  void OnModelTextChanged(const TextChange& change, int rowsBefore, int caretAfter);
  // Deletes the selection, if any, in the model's open step; the caret goes to its start.
  void EraseSelectionInStep();
  // Inserts text as a whole at the caret through the insertion filter in the model's open
  // step, then breaks the line where it ends once when that line has become too long.
  void InsertFilteredInStep(std::string_view bytes);
  // Typing: one byte at the caret, over the selection, in overwrite mode when on, breaking an
  // over-long line first.
  void TypeChar(char byte);
  void InsertNewLine();
  void IndentSelectedRows(bool unindent);
  void DeleteBackward(bool wholeWord);
  void DeleteForward(bool wholeWord);
  // After an undo or redo: the caret goes where the model says; false when nothing was done.
  bool PlaceCaretAfterUndo(std::optional<int> caret);
  // The leading blanks and tabs of the row holding the offset, up to `limit` at most.
  std::string LeadingBlanks(int offset, int limit = -1) const;
  // The line break that the long-line rule inserts at `at`: a line feed and the line's leading
  // blanks and tabs, unless the new row has no room for them. The new row will hold the indent,
  // then `typed`, then the rest of the line from `at` (from the byte after it when the typed
  // character replaces that one).
  TextChange LineBreakAt(int at, std::string_view typed = {}, bool replacesNext = false) const;
  // Keeps the layout in step with a change that started on `row` when the text had
  // rowsBefore + 1 rows.
  void AfterTextChange(int row, int rowsBefore, const TextChange& change);
  void ClearSelection();
  void Redraw(bool redraw);

  // ---- Layout (EditCtrlLayout.cpp)
  void MeasureFont();
  void UpdateLayout();
  void UpdateScrollBars();
  void UpdateTopVisibleOffset();
  // Where the rows and columns lie now: on the screen, or on the page being printed.
  RowGeometry Geometry() const;
  // x of the offset's left edge relative to the row's text origin.
  int XInRow(int offset) const;
  // The caret offset in the row nearest to x, measured from the row's text origin.
  int OffsetAtXInRow(int row, int x) const;
  int RowTopY(int row) const;
  QRect RowRect(int row) const;
  void InvalidateRow(int row);
  void InvalidateTextArea();
  void RepaintAfterTyping(int rowBefore);
  int MarginWidthFor(int lineCount, int minWidth) const;
  void RecomputeLongestRow();

  // ---- Input (EditCtrlInput.cpp)
  void MoveCaretByKey(QKeyEvent* event, bool select);
  int WordStartBefore(int offset) const;
  int WordEndAfter(int offset) const;
  void SelectWordAt(int offset);
  void DragSelectTo(QPoint point);
  // A right click: the caret goes where the context menu that follows will act.
  void PrepareContextMenuAt(QPoint point);
  void RequestContextMenuFromKeyboard();
  void AutoScrollDuringDrag();
  void RestartCaretBlink();

  // ---- Painting (EditCtrlPaint.cpp)
  void PaintSideBar(PaintDC& dc);
  void PaintLineNumbers(PaintDC& dc);
  void PaintCaret(QPainter& painter);

  // ---- Clipboard (EditCtrlClipboard.cpp)
  // The text of a clipboard or a drop as the control's bytes, the private format preferred.
  static std::optional<std::string> TextFromMimeData(const QMimeData* data);

  EditModel model_;
  // The model's text, for reading; every change goes through the model.
  const TextBuffer& text_ = model_.Text();
  ColorTables colorTables_;
  // Where the reading of the comment areas may resume, so that a repaint reads the text above
  // the first visible row only as far back as the nearest such place.
  ColorBlockCheckpoints blockCheckpoints_{colorTables_};

  int caret_ = 0;
  int selStart_ = -1;
  int selEnd_ = -1;
  bool overwrite_ = false;
  // The x that Up, Down and the page keys aim for, so the caret keeps its column over short
  // rows; -1 when the next vertical move takes it from the caret.
  int preferredX_ = -1;

  QFont font_;
  int lineHeight_ = 0;
  int maxCharWidth_ = 0;
  int cellWidth_ = 1;
  int tabStopWidth_ = 0;

  QRect textRect_;
  int scrollOffsetHorz_ = 0;
  int scrollOffsetVert_ = 0;
  int topVisibleOffset_ = 0;
  // The page's last offset while printing; -1 when the text ends on the page.
  int bottomVisibleOffset_ = -1;
  bool printing_ = false;

  bool marginShown_ = false;
  int marginWidth_ = 0;
  // The width of the widest line number of each digit count in the font, measured once per font
  // (0: not yet), since the margin is sized again after every change of the text.
  mutable std::vector<int> widestNumberWidths_;
  int marginMinWidth_ = DefaultLineNumberMinWidth;

  ColorRef selTextColor_ = 0;
  ColorRef selBackColor_ = 0;
  ColorRef inactiveSelTextColor_ = 0;
  ColorRef inactiveSelBackColor_ = 0;

  // Columns of the widest row seen, for the horizontal scroll range. It only grows while
  // editing (a slightly long range harms nobody) and is measured afresh when a text is loaded.
  int longestRowColumns_ = 0;

  QTimer caretBlink_;
  bool caretShown_ = true;
  bool mouseSelecting_ = false;
  bool wordSelecting_ = false;
  int wordAnchorStart_ = 0;
  int wordAnchorEnd_ = 0;
  QPoint lastDragPoint_;
  QTimer dragScroll_;
};

}  // namespace platform
