// The editor's hot paths, side by side in one run: the reader alone over a grammar; a keystroke
// in the grammar edit control with the repaint of one screen, the re-parse included; the worst
// keystrokes, which recolour all the text after them; indenting 200 rows and undoing it;
// pasting 100 KB; and one screen's repaint of a grammar with many colour spans. Every edit is
// followed by the painting that the user waits for, since the control re-reads the text when
// the edit is complete and before that painting.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "BenchmarkMain.h"
#include "CVeskEditCtrl.h"
#include "GrammarGenerator.h"
#include "Parser.h"
#include "Scanner.h"

namespace {
constexpr std::size_t kKB = 1024;
constexpr std::size_t kMB = 1024 * 1024;
constexpr uint64_t kSeed = 20261214;

// Each grammar is generated once per process: Google Benchmark calls a benchmark function
// once per repetition.
const std::string& Grammar(std::size_t bytes) {
  static std::map<std::size_t, std::string> grammars;
  auto found = grammars.find(bytes);
  if (found == grammars.end()) found = grammars.emplace(bytes, GenerateGrammar(bytes, kSeed)).first;
  return found->second;
}

// A control of the size of a typical editor window, holding `text`, painted once.
class Editor {
 public:
  explicit Editor(const std::string& text) {
    edit.resize(1000, 800);
    edit.setFont(QFont("Liberation Mono", 10));
    edit.SetText(text);
    edit.show();
    QApplication::processEvents();
    screen = QImage(edit.viewport()->size(), QImage::Format_RGB32);
    Repaint();
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &press);
  }
  // One screen, as the control paints it after an edit.
  void Repaint() {
    QPainter painter(&screen);
    edit.viewport()->render(&painter);
  }
  // Rows first..first+count-1 selected whole.
  void SelectRows(int first, int count) {
    edit.SetSel(edit.RowStartOffset(first), edit.RowStartOffset(first + count));
  }

  CVeskEditCtrl edit;
  QImage screen;
};

void ReaderAlone(benchmark::State& state) {
  const std::string& text = Grammar(static_cast<std::size_t>(state.range(0)));
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  std::ostream discarded(nullptr);  // the editor drops the reader's lines, so this does too
  for (auto _ : state) {
    Scanner scanner(bytes, length, discarded);
    Parser parser(&scanner, discarded);
    parser.Parse();
    benchmark::DoNotOptimize(parser.spans.data());
  }
  state.counters["bytes"] = static_cast<double>(length);
}

void KeystrokeAndRepaint(benchmark::State& state) {
  const std::string& text = Grammar(static_cast<std::size_t>(state.range(0)));
  Editor editor(text);
  // Typing in the middle of the text, inside a rule, as a user does.
  editor.edit.MoveCaretToOffset(static_cast<int>(text.size() / 2));
  bool insert = true;
  for (auto _ : state) {
    // A blank typed and then removed again keeps the text, and so every parse, the same.
    if (insert) {
      editor.Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    } else {
      editor.Key(Qt::Key_Backspace);
    }
    editor.Repaint();
    insert = !insert;
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["spans"] = static_cast<double>(editor.edit.SyntaxSpans().size());
}

// The worst keystrokes: "/*" typed at a line start in the middle of the text turns all after
// it into a comment, and taking it out again makes all of it rules once more. Both recolour
// the whole rest of the text, and their re-parses read it all.
void CommentOpenedAndTakenOut(benchmark::State& state) {
  const std::string& text = Grammar(static_cast<std::size_t>(state.range(0)));
  Editor editor(text);
  editor.edit.MoveCaretToOffset(static_cast<int>(text.find('\n', text.size() / 2) + 1));
  bool open = true;
  for (auto _ : state) {
    // Two keys that arrive together, painted once.
    if (open) {
      editor.Key(Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
      editor.Key(Qt::Key_Asterisk, Qt::NoModifier, QStringLiteral("*"));
    } else {
      editor.Key(Qt::Key_Backspace);
      editor.Key(Qt::Key_Backspace);
    }
    editor.Repaint();
    open = !open;
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

// Tab over 200 selected rows (200 changes in one step), or its undo, each with the repaint.
void IndentRows(benchmark::State& state) {
  const bool timeUndo = state.range(1) != 0;
  Editor editor(Grammar(static_cast<std::size_t>(state.range(0))));
  const int firstRow = editor.edit.LastRowIndex() / 2;
  for (auto _ : state) {
    if (timeUndo) state.PauseTiming();
    editor.SelectRows(firstRow, 200);
    editor.Key(Qt::Key_Tab);
    editor.Repaint();
    if (timeUndo) {
      state.ResumeTiming();
    } else {
      state.PauseTiming();
    }
    editor.Key(Qt::Key_Z, Qt::ControlModifier);
    editor.Repaint();
    if (!timeUndo) state.ResumeTiming();
  }
}

// A paste of 100 KB of grammar into the middle of the text, with the repaint.
void Paste(benchmark::State& state) {
  const std::string& text = Grammar(static_cast<std::size_t>(state.range(0)));
  Editor editor(text);
  const std::string pasted = GenerateGrammar(100 * kKB, kSeed + 1);
  QApplication::clipboard()->setText(
      QString::fromLatin1(pasted.data(), static_cast<qsizetype>(pasted.size())));
  for (auto _ : state) {
    state.PauseTiming();
    editor.edit.MoveCaretToOffset(static_cast<int>(text.size() / 2));
    state.ResumeTiming();
    editor.Key(Qt::Key_V, Qt::ControlModifier);
    editor.Repaint();
    state.PauseTiming();
    editor.Key(Qt::Key_Z, Qt::ControlModifier);
    editor.Repaint();
    state.ResumeTiming();
  }
  state.counters["pasted"] = static_cast<double>(pasted.size());
}

// One screen of a grammar with about 100,000 spans, and of one with more than twice as many:
// the cost must not grow with them. Both grammars begin with the same text, so the screen at
// the top shows the same rows in both; the middle is where a user mostly is.
void RepaintScreen(benchmark::State& state) {
  Editor editor(Grammar(static_cast<std::size_t>(state.range(0))));
  if (state.range(1) != 0) editor.edit.SetScrollOffsetVert(editor.edit.LastRowIndex() / 2);
  for (auto _ : state) editor.Repaint();
  state.counters["spans"] = static_cast<double>(editor.edit.SyntaxSpans().size());
}

template <typename Benchmark>
void Measured(Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

void RegisterAll() {
  Measured(benchmark::RegisterBenchmark("ReaderAlone", ReaderAlone)
               ->Arg(1 * kMB)
               ->Arg(10 * kMB)
               ->ArgName("bytes"));
  Measured(benchmark::RegisterBenchmark("KeystrokeAndRepaint", KeystrokeAndRepaint)
               ->Arg(1 * kMB)
               ->Arg(10 * kMB)
               ->ArgName("bytes"));
  Measured(benchmark::RegisterBenchmark("CommentOpenedAndTakenOut", CommentOpenedAndTakenOut)
               ->Arg(1 * kMB)
               ->Arg(10 * kMB)
               ->ArgName("bytes"));
  Measured(benchmark::RegisterBenchmark("IndentRows", IndentRows)
               ->Args({1 * kMB, 0})
               ->Args({1 * kMB, 1})
               ->ArgNames({"bytes", "undo"}));
  Measured(benchmark::RegisterBenchmark("Paste100KB", Paste)->Arg(1 * kMB)->ArgName("bytes"));
  Measured(benchmark::RegisterBenchmark("RepaintScreen", RepaintScreen)
               ->ArgsProduct({{1700 * 1024, 4 * kMB}, {0, 1}})
               ->ArgNames({"bytes", "middle"}));
}
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  KeepFreedMemory();
  QApplication application(argc, argv);
  RegisterAll();
  return RunBenchmarks(argc, argv);
}
