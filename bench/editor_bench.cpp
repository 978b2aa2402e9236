// The editor's hot paths: one keystroke in the grammar edit control (the byte enters the text,
// then the whole text is scanned and parsed again and the span list rebuilt), and one screen's
// repaint of a grammar with many colour spans.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <string>

#include "CVeskEditCtrl.h"
#include "GrammarGenerator.h"

namespace {
constexpr std::size_t kMB = 1024 * 1024;
constexpr uint64_t kSeed = 20261214;

// A control of the size of a typical editor window, holding `text`.
void Prepare(CVeskEditCtrl& edit, const std::string& text) {
  edit.resize(1000, 800);
  edit.setFont(QFont("Liberation Mono", 10));
  edit.SetText(text);
  edit.show();
  QApplication::processEvents();
}

void Keystroke(benchmark::State& state) {
  const std::string text = GenerateGrammar(static_cast<std::size_t>(state.range(0)), kSeed);
  CVeskEditCtrl edit;
  Prepare(edit, text);
  // Typing in the middle of the text, inside a rule, as a user does.
  edit.MoveCaretToOffset(static_cast<int>(text.size() / 2));
  bool insert = true;
  for (auto _ : state) {
    // A blank typed and then removed again keeps the text, and so every parse, the same.
    if (insert) {
      edit.InsertCharAtCaret(' ', false);
    } else {
      edit.DeleteTextRange(edit.CaretOffset() - 1, edit.CaretOffset(), false);
    }
    insert = !insert;
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["spans"] = static_cast<double>(edit.SyntaxSpans().size());
}
BENCHMARK(Keystroke)->Arg(1 * kMB)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One screen of a grammar with about 100,000 spans, and of one with more than twice as many:
// the cost must not grow with them. Both grammars begin with the same text, so the screen at
// the top shows the same rows in both; the middle is where a user mostly is.
void RepaintScreen(benchmark::State& state) {
  const std::string text = GenerateGrammar(static_cast<std::size_t>(state.range(0)), kSeed);
  CVeskEditCtrl edit;
  Prepare(edit, text);
  if (state.range(1) != 0) edit.SetScrollOffsetVert(edit.LastRowIndex() / 2);
  QImage image(edit.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    edit.viewport()->render(&painter);
  }
  state.counters["spans"] = static_cast<double>(edit.SyntaxSpans().size());
}
BENCHMARK(RepaintScreen)
    ->ArgsProduct({{1700 * 1024, 4 * kMB}, {0, 1}})
    ->ArgNames({"bytes", "middle"})->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
