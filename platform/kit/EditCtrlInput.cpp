// Keyboard and mouse handling of the edit control.

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>

#include "EditCtrl.h"
#include "draw/CodePage.h"

namespace platform {

namespace {

// What a character is to word-wise moves: Ctrl+Left and Ctrl+Right stop where the class
// changes, and treat a line feed as a word of its own.
enum class CharClass { Blank, LineFeed, Word, Punctuation };

CharClass ClassOf(char byte) {
  if (byte == ' ' || byte == '\t') return CharClass::Blank;
  if (byte == '\n') return CharClass::LineFeed;
  return IsWordDelimiter(byte) ? CharClass::Punctuation : CharClass::Word;
}

}  // namespace

// ---- Words

int EditCtrl::WordEndAfter(int offset) const {
  // The target of Ctrl+Right: it skips the run of bytes of the class at the offset, then any
  // blanks after it, so the caret lands on the start of the next word. A line feed is a word of
  // one byte. Example: in "foo  bar" from 0, "foo" runs to 3 and the blanks to 5, giving 5.
  const int length = text_.Length();
  if (offset >= length) return length;
  const CharClass startClass = ClassOf(text_.CharAt(offset));
  if (startClass == CharClass::LineFeed) return offset + 1;
  int at = offset;
  while (at < length && ClassOf(text_.CharAt(at)) == startClass) ++at;
  // After a run of blanks no second skip follows, so from 3 in the example above the caret stops
  // at 5, the start of "bar".
  if (startClass != CharClass::Blank) {
    while (at < length && ClassOf(text_.CharAt(at)) == CharClass::Blank) ++at;
  }
  return at;
}

int EditCtrl::WordStartBefore(int offset) const {
  // The target of Ctrl+Left: it steps over a line feed alone, or else skips blanks backwards and
  // then the run of one class before them. Example: in "foo  bar" from 8, "bar" goes back to 5;
  // from 5 the blanks go back to 3 and "foo" back to 0.
  int at = std::min(offset, text_.Length());
  if (at == 0) return 0;
  if (ClassOf(text_.CharAt(at - 1)) == CharClass::LineFeed) return at - 1;
  while (at > 0 && ClassOf(text_.CharAt(at - 1)) == CharClass::Blank) --at;
  // Blanks that follow a line feed stop at the row's start, so the caret does not go on into the
  // row above.
  if (at > 0 && ClassOf(text_.CharAt(at - 1)) != CharClass::LineFeed) {
    const CharClass wordClass = ClassOf(text_.CharAt(at - 1));
    while (at > 0 && ClassOf(text_.CharAt(at - 1)) == wordClass) --at;
  }
  return at;
}

void EditCtrl::SelectWordAt(int offset) {
  // A double-click selects the run of one class around the offset: a word, a run of punctuation or
  // a run of blanks. Example: in "ab cd" with offset 5, the text length, the offset steps back to
  // 4, and the run reaches from 3 to 5.
  const int length = text_.Length();
  // At a row's end the word before the caret is meant.
  if (offset > 0 && (offset == length || text_.CharAt(offset) == '\n')) --offset;
  // On an empty row, or in an empty text, there is nothing to select, so only the caret moves.
  if (offset >= length || text_.CharAt(offset) == '\n') {
    MoveCaretToOffset(offset);
    return;
  }
  const CharClass wordClass = ClassOf(text_.CharAt(offset));
  int start = offset;
  int end = offset;
  while (start > 0 && ClassOf(text_.CharAt(start - 1)) == wordClass) --start;
  while (end < length && ClassOf(text_.CharAt(end)) == wordClass) ++end;
  SetSel(start, end);
}

std::string EditCtrl::WordAt(int offset) const {
  // Unlike the class-based moves, this uses IsWordDelimiter alone. At an offset just after a word,
  // `end` stays where it is and only `start` walks back, which gives the word ending there.
  const int length = text_.Length();
  offset = std::clamp(offset, 0, length);
  int start = offset;
  int end = offset;
  while (start > 0 && !IsWordDelimiter(text_.CharAt(start - 1))) --start;
  while (end < length && !IsWordDelimiter(text_.CharAt(end))) ++end;
  return text_.Substring(start, end);
}

// ---- Keys

bool EditCtrl::focusNextPrevChild(bool) {
  // Tab and Shift+Tab indent; they never move the focus away from the editor.
  return false;
}

void EditCtrl::keyPressEvent(QKeyEvent* event) {
  RestartCaretBlink();
  // The platform's standard key sequences are tested before the switch, so for example Ctrl+C
  // copies before any other branch sees it.
  if (event->matches(QKeySequence::Undo)) {
    Undo();
  } else if (event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
    // Ctrl+Y counts as redo on every platform, in addition to the platform's own redo keys.
    Redo();
  } else if (event->matches(QKeySequence::Copy)) {
    Copy();
  } else if (event->matches(QKeySequence::Cut)) {
    Cut();
  } else if (event->matches(QKeySequence::Paste)) {
    PasteClipboardText(-1);
  } else if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
  } else {
    // The keypad modifier is stripped so that keypad keys pass the exact modifier comparisons
    // below like the main keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    switch (event->key()) {
      case Qt::Key_Insert:
        // Besides toggling overwrite mode, the key keeps its old clipboard meanings.
        if (modifiers == Qt::NoModifier) {
          SetOverwriteMode(!overwrite_);
        } else if (modifiers == Qt::ControlModifier) {
          Copy();
        } else if (modifiers == Qt::ShiftModifier) {
          PasteClipboardText(-1);
        }
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter: InsertNewLine(); break;
      case Qt::Key_F10:
        // Any other modifier combination goes to the base class; only Shift+F10 with nothing else
        // opens the menu.
        if (modifiers != Qt::ShiftModifier) {
          QAbstractScrollArea::keyPressEvent(event);
          return;
        }
        RequestContextMenuFromKeyboard();
        break;
      case Qt::Key_Tab:
        // Tab indents only when the selection spans rows; inside one row it types a tab, which
        // replaces the selection.
        if (HasSelection() && text_.RowOfOffset(selStart_) != text_.RowOfOffset(selEnd_)) {
          IndentSelectedRows(false);
        } else {
          TypeChar('\t');
        }
        break;
      case Qt::Key_Backtab: IndentSelectedRows(true); break;
      case Qt::Key_Backspace: DeleteBackward(control); break;
      case Qt::Key_Delete:
        // Shift+Delete is the old cut key; Ctrl+Delete deletes up to the next word.
        if (modifiers == Qt::ShiftModifier) {
          Cut();
        } else {
          DeleteForward(control);
        }
        break;
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: MoveCaretByKey(event, shift); break;
      default: {
        // Ctrl or Alt with a key is a command for someone else; both together are AltGr.
        const bool command = (control || (modifiers & Qt::AltModifier)) &&
                             !(control && (modifiers & Qt::AltModifier));
        bool anyText = false;
        if (!command) {
          // Each character becomes one byte through the code page. A character the code page lacks
          // is dropped, but it still counts as text, so the key is not passed on.
          for (const char32_t character : event->text().toUcs4()) {
            if (character < 0x20 || character == 0x7F) continue;  // control keys, not text
            anyText = true;
            if (const auto byte = codepage::FromUnicode(character)) {
              TypeChar(static_cast<char>(*byte));
            }
          }
        }
        // A key without printable text, such as a function key or a Ctrl shortcut, goes to the
        // base class and is not accepted here.
        if (!anyText) {
          QAbstractScrollArea::keyPressEvent(event);
          return;
        }
      }
    }
  }
  // Every key handled above is consumed, even a branch that did nothing, such as Insert with Alt.
  event->accept();
}

void EditCtrl::MoveCaretByKey(QKeyEvent* event, bool select) {
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int from = std::min(selStart_, selEnd_);
  const int to = std::max(selStart_, selEnd_);
  const int row = CaretRow();
  int target = caret_;
  bool vertical = false;
  int rowDelta = 0;
  switch (event->key()) {
    case Qt::Key_Left:
      // Left or Right without Shift collapses a selection to its near or far edge instead of
      // moving from the caret.
      if (HasSelection() && !select) {
        target = from;
      } else {
        target = control ? WordStartBefore(caret_) : std::max(0, caret_ - 1);
      }
      break;
    case Qt::Key_Right:
      if (HasSelection() && !select) {
        target = to;
      } else {
        target = control ? WordEndAfter(caret_) : std::min(text_.Length(), caret_ + 1);
      }
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (control) {
        // Ctrl+Up and Ctrl+Down scroll the view and leave the caret where it is.
        SetScrollOffsetVert(scrollOffsetVert_ + (event->key() == Qt::Key_Up ? -1 : 1));
        return;
      }
      vertical = true;
      rowDelta = event->key() == Qt::Key_Up ? -1 : 1;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      vertical = true;
      // The view scrolls by a page and the caret moves the same number of rows, so it keeps its
      // place on the screen. Example: 20 visible rows, caret on row 5: the view scrolls by 20 and
      // the target row is 25.
      rowDelta = (event->key() == Qt::Key_PageUp ? -1 : 1) * VisibleRowCount();
      SetScrollOffsetVert(scrollOffsetVert_ + rowDelta);
      break;
    case Qt::Key_Home:
      if (control) {
        target = 0;
      } else {
        // The first press goes to the row's first non-blank, the next to its very start.
        const int rowStart = text_.RowStartOffset(row);
        // Example: a row "    x" starting at 10 has indentEnd 14. A caret at 16 goes to 14, then
        // to 10, then back to 14.
        const int indentEnd = rowStart + static_cast<int>(LeadingBlanks(rowStart).size());
        target = caret_ == indentEnd ? rowStart : indentEnd;
      }
      break;
    case Qt::Key_End: target = control ? text_.Length() : text_.RowEndOffset(row); break;
    default: return;
  }
  // A horizontal move forgets the preferred x, so the next vertical move measures it from the new
  // caret.
  if (!vertical) {
    MoveCaretToOffset(target, select);
    preferredX_ = -1;
    return;
  }
  // The x is kept across vertical moves. Example: at x 80, Down to a row 20 pixels wide lands at
  // its end, and the next Down returns to x 80.
  const int x = preferredX_ >= 0 ? preferredX_ : XInRow(caret_);
  const int targetRow = std::clamp(row + rowDelta, 0, text_.LastRowIndex());
  // On the first row Up goes to the row's start, and on the last row Down goes to its end.
  if (targetRow == row) {
    target = rowDelta < 0 ? text_.RowStartOffset(row) : text_.RowEndOffset(row);
  } else {
    target = OffsetAtXInRow(targetRow, x);
  }
  MoveCaretToOffset(target, select);
  preferredX_ = x;
}

void EditCtrl::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is typed, with the same filtering as keys; preedit text is not shown.
  for (const char32_t character : event->commitString().toUcs4()) {
    if (character < 0x20 || character == 0x7F) continue;
    if (const auto byte = codepage::FromUnicode(character)) TypeChar(static_cast<char>(*byte));
  }
  event->accept();
}

QVariant EditCtrl::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (query == Qt::ImCursorRectangle) {
    // The caret's cell, so the input method can place its candidate window next to it.
    return QRect(PointFromOffset(caret_), QSize(1, lineHeight_));
  }
  return QAbstractScrollArea::inputMethodQuery(query);
}

// ---- Mouse

void EditCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    PrepareContextMenuAt(event->position().toPoint());
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  RestartCaretBlink();
  const QPoint point = event->position().toPoint();
  wordSelecting_ = false;
  // Left of the text area lies the side bar and the margin. A click there selects the whole row,
  // its line feed included; the last row is selected up to the text's end.
  if (point.x() < textRect_.left()) {
    // A click beside the text selects its whole row.
    const int row = text_.RowOfOffset(CaretOffsetFromPoint(point));
    const int rowEnd = row < text_.LastRowIndex() ? text_.RowStartOffset(row + 1) : text_.Length();
    SetSel(text_.RowStartOffset(row), rowEnd);
    preferredX_ = -1;
    return;
  }
  // With Shift the selection grows from its anchor. mouseSelecting_ lets mouseMoveEvent extend it
  // while the button stays down.
  MoveCaretToOffset(CaretOffsetFromPoint(point), event->modifiers() & Qt::ShiftModifier);
  preferredX_ = -1;
  mouseSelecting_ = true;
  lastDragPoint_ = point;
}

void EditCtrl::PrepareContextMenuAt(QPoint point) {
  setFocus(Qt::MouseFocusReason);
  if (point.x() < textRect_.left()) {
    // Beside the text the caret goes to the clicked row, where the markers are.
    MoveCaretToOffset(CaretOffsetFromPoint(QPoint(textRect_.left(), point.y())));
  } else if (!IsOffsetSelected(OffsetFromPoint(point))) {
    // Outside the selection the menu is about the clicked place; inside, about the selection.
    MoveCaretToOffset(CaretOffsetFromPoint(point));
  }
  preferredX_ = -1;
}

void EditCtrl::RequestContextMenuFromKeyboard() {
  // Shift+F10 asks for the context menu as the Menu key does (the windowing system turns that
  // key into a request of its own); the control has no menu, so the request goes on to its
  // owner.
  const QPoint caret = PointFromOffset(caret_) + QPoint(0, lineHeight_);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, viewport()->mapToGlobal(caret));
  QCoreApplication::sendEvent(this, &request);
}

void EditCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  const QPoint point = event->position().toPoint();
  // A double-click beside the text does nothing more: the first press already selected the row.
  if (point.x() < textRect_.left()) return;
  SelectWordAt(OffsetFromPoint(point));
  // Growing by words applies only when a word was selected; otherwise a drag extends the selection
  // by character.
  wordSelecting_ = HasSelection();
  wordAnchorStart_ = std::min(selStart_, selEnd_);
  wordAnchorEnd_ = std::max(selStart_, selEnd_);
  mouseSelecting_ = true;
  lastDragPoint_ = point;
}

void EditCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (!mouseSelecting_ || !(event->buttons() & Qt::LeftButton)) {
    QAbstractScrollArea::mouseMoveEvent(event);
    return;
  }
  lastDragPoint_ = event->position().toPoint();
  DragSelectTo(lastDragPoint_);
  // dragScroll_ runs only while the point lies outside the text area, and it is stopped as soon as
  // the point comes back in.
  const bool outside = !textRect_.contains(lastDragPoint_);
  if (outside && !dragScroll_.isActive()) dragScroll_.start();
  if (!outside) dragScroll_.stop();
}

void EditCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    mouseSelecting_ = false;
    dragScroll_.stop();
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void EditCtrl::DragSelectTo(QPoint point) {
  const int offset = CaretOffsetFromPoint(point);
  if (!wordSelecting_) {
    MoveCaretToOffset(offset, true);
    return;
  }
  // After a double-click the selection grows by whole words, keeping the first word.
  if (offset < wordAnchorStart_) {
    // The anchor word's end stays fixed, and the selection grows to the start of the word holding
    // the offset; the +1 makes WordStartBefore count that word. Example: in "foo bar baz" with
    // anchor 8..11 and a drag to 5, WordStartBefore(6) gives 4.
    SetSel(wordAnchorEnd_, WordStartBefore(offset + 1 <= text_.Length() ? offset + 1 : offset));
  } else if (offset > wordAnchorEnd_) {
    // Here offset > wordAnchorEnd_ >= 0, so offset - 1 is valid. The end moves to the end of a
    // word only when the byte before the offset belongs to that word.
    const CharClass before = ClassOf(text_.CharAt(offset - 1));
    int end = offset;
    while (before == CharClass::Word && end < text_.Length() &&
           ClassOf(text_.CharAt(end)) == CharClass::Word) {
      ++end;
    }
    SetSel(wordAnchorStart_, end);
  } else {
    SetSel(wordAnchorStart_, wordAnchorEnd_);
  }
}

void EditCtrl::AutoScrollDuringDrag() {
  if (!mouseSelecting_) {
    dragScroll_.stop();
    return;
  }
  // Each tick scrolls one row or column towards the point and then extends the selection to it.
  if (lastDragPoint_.y() < textRect_.top()) {
    SetScrollOffsetVert(scrollOffsetVert_ - 1);
  } else if (lastDragPoint_.y() > textRect_.bottom()) {
    SetScrollOffsetVert(scrollOffsetVert_ + 1);
  }
  if (lastDragPoint_.x() < textRect_.left() && scrollOffsetHorz_ > 0) {
    SetScrollOffsetHorz(scrollOffsetHorz_ - 1);
  } else if (lastDragPoint_.x() > textRect_.right()) {
    SetScrollOffsetHorz(scrollOffsetHorz_ + 1);
  }
  DragSelectTo(lastDragPoint_);
}

// ---- Focus and caret blink

void EditCtrl::RestartCaretBlink() {
  caretShown_ = true;
  // cursorFlashTime is a full on-and-off cycle, so the timer gets half of it. A value of 0 means
  // no blinking, and the caret stays shown.
  const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
  if (hasFocus() && flashTime > 0) {
    caretBlink_.start(flashTime / 2);
  } else {
    caretBlink_.stop();
  }
}

void EditCtrl::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RestartCaretBlink();
  viewport()->update();
}

void EditCtrl::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  // Losing focus ends a drag, so a release that arrives elsewhere cannot leave the selection
  // growing.
  caretBlink_.stop();
  mouseSelecting_ = false;
  dragScroll_.stop();
  viewport()->update();
}

void EditCtrl::changeEvent(QEvent* event) {
  // A palette change resets the selection colours, since they are derived from the palette's
  // highlight colours.
  if (event->type() == QEvent::PaletteChange) {
    UpdateSelectionColors();
    viewport()->update();
  } else if (event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont)) {
    // A font given through QWidget::setFont counts as the control's font; one merely
    // inherited from the parent does not replace the fixed-pitch default.
    SetFont(QWidget::font());
  }
  QAbstractScrollArea::changeEvent(event);
}

}  // namespace platform
