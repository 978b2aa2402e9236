// Random editing through keys, mouse and clipboard, held step by step against the plain model of
// the editing rules: the text, the caret after every edit and the selection must agree, and the
// control's row index, its markers and its selection must stay inside the text.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <deque>
#include <random>
#include <sstream>

#include "EditCtrlFixture.h"
#include "PlainEditModel.h"

namespace platform {
namespace {

class EditCtrlRandomEditing : public EditCtrlFixture {
 protected:
  // Clears the system clipboard so that a paste cannot bring in text left behind by an earlier
  // test.
  EditCtrlRandomEditing() { QGuiApplication::clipboard()->clear(); }

  // Both ends are included, so Pick(0, 6) returns any of seven values.
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }

  // A row of text: mostly short words, sometimes indented, sometimes (nearly) as long as a row
  // may be, so that typing on it breaks it.
  std::string RandomRow() {
    // In 30% of rows the indent is 0 to 6 bytes, all blanks or all tabs.
    std::string row(Chance(30) ? Pick(0, 6) : 0, Chance(50) ? ' ' : '\t');
    // The target counts the indent, so the whole row ends up Pick(2030, 2047) less the indent
    // long. When the target is not above the indent, the row is the indent alone; for example, an
    // indent of 5 with a target of 2 leaves five blanks.
    const int length = Chance(10) ? Pick(2030, 2047) - static_cast<int>(row.size()) : Pick(0, 40);
    // The blank appears twice, so it is drawn twice as often as each other byte. Every byte is
    // ASCII.
    static constexpr std::string_view kBytes = "abcdefgh  xyz.(){}=|'\"/*-+,;\t";
    while (static_cast<int>(row.size()) < length)
      row += kBytes[Pick(0, static_cast<int>(kBytes.size()) - 1)];
    return row;
  }
  // Each row ends in "\n", or in "\r\n" one time in ten, so the control's line-feed handling is
  // exercised. Half the texts end in a row with no line end, and zero rows with no last row gives
  // an empty text.
  std::string RandomText(int maxRows) {
    std::string text;
    const int rows = Pick(0, maxRows);
    for (int row = 0; row < rows; ++row) text += RandomRow() + (Chance(90) ? "\n" : "\r\n");
    if (Chance(50)) text += RandomRow();
    return text;
  }

  // The step is logged before it runs, so a failure report names the step that broke agreement.
  // Only the last 16 steps are kept.
  void Do(const std::string& what, const std::function<void()>& action) {
    log_.push_back(what);
    if (log_.size() > 16) log_.pop_front();
    action();
  }

  // The model is not asked where the key moves the caret. It takes the control's caret, the caret
  // before the move and whether Shift was held, and from these it keeps its own selection.
  void MoveKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool extend = modifiers & Qt::ShiftModifier;
    const int before = model_.caret;
    Key(key, modifiers);
    model_.caret = edit.CaretOffset();
    model_.Moved(before, extend);
  }

  // A screen row is picked among the visible ones, and y lands in the middle of its line.
  void Click(bool sideBar) {
    const int rows = edit.VisibleRowCount();
    const int screenRow = Pick(0, rows - 1);
    const int y = edit.TextRect().top() + screenRow * edit.LineHeight() + edit.LineHeight() / 2;
    if (sideBar) {
      // A click below the last row still selects the last row, so the model's row is clamped to
      // LastRowIndex.
      const int row = std::min(edit.ScrollOffsetVert() + screenRow, edit.LastRowIndex());
      QTest::mouseClick(edit.viewport(), Qt::LeftButton, Qt::NoModifier,
                        QPoint(EditCtrl::SideBarWidth / 2, y));
      model_.SelectRow(row);
      return;
    }
    // Shift is held on 30% of text clicks, which extends the selection from the caret before the
    // click.
    const bool extend = Chance(30);
    const int before = model_.caret;
    const int x = Pick(edit.TextRect().left() + 1, edit.TextRect().right());
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, extend ? Qt::ShiftModifier : Qt::NoModifier,
                      QPoint(x, y));
    model_.caret = edit.CaretOffset();
    model_.Moved(before, extend);
  }

  // All clipboard texts made here are ASCII, so Latin-1 keeps their bytes unchanged, and the model
  // holds the same bytes.
  void PutOnClipboard(const std::string& text) {
    auto* data = new QMimeData;
    data->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    QGuiApplication::clipboard()->setMimeData(data);
    model_.clipboard = text;
  }

  // One random step of a user, done to the control and to the model alike.
  void RandomStep() {
    // Rows selected invite Tab, and an undo invites redo, more often than chance would.
    if (model_.HasSelection() && model_.RowOf(model_.anchor) != model_.RowOf(model_.caret) &&
        Chance(20)) {
      Do("Tab over rows", [&] {
        Key(Qt::Key_Tab);
        model_.Tab();
      });
      return;
    }
    // log_ is never empty here, because the test starts it with "load".
    if (log_.back() == "Ctrl+Z" && Chance(40)) {
      Do("Ctrl+Y", [&] {
        Key(Qt::Key_Y, Qt::ControlModifier);
        model_.Redo();
      });
      return;
    }
    // The buckets give 30% typing, 22% movement keys, 6% Backspace, 5% Delete, and small shares to
    // the rest. They add up to 100.
    const int choice = Pick(0, 99);
    if (choice < 30) {
      static constexpr std::string_view kTyped = "abcxyz (.){}=|'\"/*\t";
      const char byte = kTyped[Pick(0, static_cast<int>(kTyped.size()) - 1)];
      // A drawn tab goes through Key_Tab, so over a selection spanning rows it indents instead of
      // typing.
      if (byte == '\t') {
        Do("Tab", [&] {
          Key(Qt::Key_Tab);
          model_.Tab();
        });
      } else {
        Do(std::string("type ") + byte, [&] {
          Type(QString(QLatin1Char(byte)));
          model_.Type(byte);
        });
      }
    } else if (choice < 34) {
      Do("Return", [&] {
        Key(Qt::Key_Return);
        model_.NewLine();
      });
    } else if (choice < 37) {
      Do("Shift+Tab", [&] {
        Key(Qt::Key_Backtab);
        model_.Indent(true);
      });
    } else if (choice < 43) {
      const bool word = Chance(25);
      Do(word ? "Ctrl+Backspace" : "Backspace", [&] {
        Key(Qt::Key_Backspace, word ? Qt::ControlModifier : Qt::NoModifier);
        model_.DeleteBackward(word);
      });
    } else if (choice < 48) {
      const bool word = Chance(25);
      Do(word ? "Ctrl+Delete" : "Delete", [&] {
        Key(Qt::Key_Delete, word ? Qt::ControlModifier : Qt::NoModifier);
        model_.DeleteForward(word);
      });
    } else if (choice < 70) {
      static constexpr int kKeys[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                      Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                      Qt::Key_PageUp, Qt::Key_PageDown};
      const int key = kKeys[Pick(0, static_cast<int>(std::size(kKeys)) - 1)];
      // Ctrl is added only to horizontal keys and Home, End and the page keys, never to Up or
      // Down.
      Qt::KeyboardModifiers modifiers = Chance(60) ? Qt::ShiftModifier : Qt::NoModifier;
      const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
      if (!vertical && Chance(20)) modifiers |= Qt::ControlModifier;
      std::ostringstream what;
      what << "move key " << std::hex << key << " modifiers " << modifiers.toInt();
      Do(what.str(), [&] { MoveKey(key, modifiers); });
    } else if (choice < 74) {
      Do("side-bar click", [&] { Click(true); });
    } else if (choice < 77) {
      Do("click", [&] { Click(false); });
    } else if (choice < 80) {
      Do("Ctrl+X", [&] {
        Key(Qt::Key_X, Qt::ControlModifier);
        model_.Cut();
      });
    } else if (choice < 83) {
      Do("Ctrl+C", [&] {
        Key(Qt::Key_C, Qt::ControlModifier);
        model_.Copy();
      });
    } else if (choice < 87) {
      Do("Ctrl+V", [&] {
        Key(Qt::Key_V, Qt::ControlModifier);
        model_.Paste();
      });
    } else if (choice < 88) {
      // In 30% of cases the clipboard holds a run of 2040 to 4200 bytes with no line feed. This is
      // often longer than the 2047-column rows the control allows, so a paste must break it.
      const std::string text = Chance(30) ? std::string(Pick(2040, 4200), 'p') : RandomText(3);
      Do("clipboard of " + std::to_string(text.size()), [&] { PutOnClipboard(text); });
    } else if (choice < 92) {
      Do("Ctrl+Z", [&] {
        Key(Qt::Key_Z, Qt::ControlModifier);
        model_.Undo();
      });
    } else if (choice < 95) {
      Do("Ctrl+Y", [&] {
        Key(Qt::Key_Y, Qt::ControlModifier);
        model_.Redo();
      });
    } else if (choice < 96) {
      Do("Insert", [&] {
        Key(Qt::Key_Insert);
        // The model flips its own flag, and AgreesWithModel checks that the control's mode
        // matches.
        model_.overwrite = !model_.overwrite;
      });
    } else if (choice < 97) {
      Do("Ctrl+A", [&] {
        Key(Qt::Key_A, Qt::ControlModifier);
        model_.SelectAll();
      });
    } else if (choice < 99) {
      // Bookmarks have no model. AgreesWithModel only checks that each marker still lies on an
      // existing row after rows are deleted.
      const int row = Pick(0, edit.LastRowIndex());
      Do("bookmark " + std::to_string(row), [&] { edit.ToggleRowMarker(row); });
    } else {
      const std::string text = RandomText(60);
      Do("load " + std::to_string(text.size()), [&] {
        edit.SetText(text);
        model_.Load(text);
      });
    }
  }

  // The text is compared first, since the caret and selection mean nothing once the texts differ.
  testing::AssertionResult AgreesWithModel() {
    const std::string text = edit.GetText();
    if (text != model_.text) return Failure() << "text\n" << text << "\nexpected\n" << model_.text;
    if (edit.CaretOffset() != model_.caret) {
      return Failure() << "caret " << edit.CaretOffset() << ", expected " << model_.caret;
    }
    // With no selection the control reports -1..-1. Otherwise SelStart is the anchor and SelEnd
    // the caret, in either order.
    const int expectedStart = model_.HasSelection() ? model_.anchor : -1;
    const int expectedEnd = model_.HasSelection() ? model_.caret : -1;
    if (edit.SelStart() != expectedStart || edit.SelEnd() != expectedEnd) {
      return Failure() << "selection " << edit.SelStart() << ".." << edit.SelEnd() << ", expected "
                       << expectedStart << ".." << expectedEnd;
    }
    if (edit.IsOverwriteMode() != model_.overwrite) return Failure() << "overwrite mode";

    const TextBuffer& buffer = edit.Buffer();
    if (edit.LastRowIndex() + 1 != model_.RowCount()) {
      return Failure() << "rows " << edit.LastRowIndex() + 1 << ", expected " << model_.RowCount();
    }
    // Each row of the model starts one past its line end. For example, in "ab\ncd" the rows start
    // at 0 and 3. Both RowStartOffset and RowOfOffset must agree with that start.
    int rowStart = 0;
    for (int row = 0; row <= edit.LastRowIndex(); ++row) {
      if (buffer.RowStartOffset(row) != rowStart || buffer.RowOfOffset(rowStart) != row) {
        return Failure() << "row " << row << " starts at " << buffer.RowStartOffset(row)
                         << ", expected " << rowStart;
      }
      rowStart = model_.LineEnd(rowStart) + 1;
    }
    for (const RowMarker& marker : edit.RowMarkerList()) {
      if (marker.row < 0 || marker.row > edit.LastRowIndex()) {
        return Failure() << "marker on row " << marker.row;
      }
    }
    // However many edits are made, the undo history must stay within its fixed capacity.
    if (edit.UndoRecordCount() > UndoHistory::Capacity) return Failure() << "undo records";
    return testing::AssertionSuccess();
  }

  // The recent steps are listed oldest first, ending with the step that failed.
  testing::AssertionResult Failure() {
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "after";
    for (const std::string& what : log_) failure << "\n  " << what;
    failure << "\n";
    return failure;
  }

  // The generator is seeded per run in the test, so each seed replays the same steps.
  std::mt19937 random_;
  kittest::PlainEditModel model_;
  std::deque<std::string> log_;
};

TEST_F(EditCtrlRandomEditing, TheControlEditsAsThePlainModelSays) {
  constexpr int kSteps = 3000;
  for (const unsigned seed : {1u, 20261214u, 77u}) {
    SCOPED_TRACE(seed);
    random_.seed(seed);
    const std::string text = RandomText(20);
    // The control is loaded through the fixture, and the model is rebuilt from nothing with the
    // same text.
    Load(text);
    model_ = {};
    model_.Load(text);
    log_ = {"load"};
    // The previous seed may have left overwrite mode on. Insert turns it off before the freshly
    // reset model is compared.
    if (edit.IsOverwriteMode()) Key(Qt::Key_Insert);
    // The model's clipboard was emptied by the reset, so the system clipboard is emptied too.
    QGuiApplication::clipboard()->clear();
    for (int step = 0; step < kSteps; ++step) {
      RandomStep();
      // The loop stops at the first disagreement, since later steps would only build on a wrong
      // state.
      ASSERT_TRUE(AgreesWithModel()) << "seed " << seed << ", step " << step;
      // Now and then the screen is painted, with whatever the step left behind.
      if (step % 50 == 0) QCoreApplication::processEvents();
      // A text that has grown large starts afresh, so that each seed covers many kinds of text.
      if (model_.Length() > 30000) {
        // This reload is not logged, and a later failure report may list steps from the text it
        // replaced.
        const std::string fresh = RandomText(20);
        edit.SetText(fresh);
        model_.Load(fresh);
      }
    }
  }
}

}  // namespace
}  // namespace platform
