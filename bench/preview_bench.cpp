// The print preview of big grammars: opening it (the pages counted, the first page printed and
// the window painted) and turning one page (the next page printed and painted), on generated
// grammars of 1, 10 and 100 MB in the editor's grammar view. Both must cost a page or two,
// whatever the length of the text, and opening the preview must not take memory that grows
// with it: the counter "rss_MB" is how much the process's resident memory grew while the
// preview opened.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "BenchmarkMain.h"
#include "CGravikView.h"
#include "CVeskEditCtrl.h"
#include "GrammarGenerator.h"
#include "framework/PagePreview.h"

namespace {
constexpr std::size_t kMB = 1024 * 1024;
constexpr uint64_t kSeed = 20261214;

// The grammar view holding a generated grammar, and the printer. Loading 100 MB takes a while
// and holds much memory, so one view is kept at a time and the benchmarks run size by size.
struct Workbench {
  std::size_t loadedBytes = 0;
  std::unique_ptr<CGravikView> view;
  std::unique_ptr<QPrinter> printer;
};

// Made and emptied inside main, while the Qt application exists.
Workbench* workbench = nullptr;

CGravikView& ViewHolding(std::size_t bytes) {
  if (!workbench->view || workbench->loadedBytes != bytes) {
    workbench->view.reset();
    workbench->view = std::make_unique<CGravikView>();
    workbench->view->Create(nullptr);
    CVeskEditCtrl& edit = *workbench->view->GetEditCtrl();
    edit.resize(1000, 800);
    edit.SetText(GenerateGrammar(bytes, kSeed));
    // Painted once, as the editor shows an opened file: the text is read and coloured then.
    QImage screen(edit.viewport()->size(), QImage::Format_RGB32);
    QPainter painter(&screen);
    edit.viewport()->render(&painter);
    workbench->loadedBytes = bytes;
  }
  return *workbench->view;
}

QPrinter& Printer() {
  if (!workbench->printer) {
    workbench->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    workbench->printer->setOutputFormat(QPrinter::PdfFormat);
  }
  return *workbench->printer;
}

double ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMB;
}

// A preview of the size of a typical editor window, and its painting.
class ShownPreview {
 public:
  explicit ShownPreview(CGravikView& view) : preview(&view, &Printer()) {
    preview.resize(1000, 800);
    screen = QImage(preview.viewport()->size(), QImage::Format_RGB32);
  }
  void Paint() {
    QPainter painter(&screen);
    preview.viewport()->render(&painter);
  }

  platform::PagePreview preview;
  QImage screen;
};

void PreviewStart(benchmark::State& state) {
  CGravikView& view = ViewHolding(static_cast<std::size_t>(state.range(0)));
  double grown = 0;
  int pages = 0;
  for (auto _ : state) {
    const double before = ResidentMegabytes();
    ShownPreview shown(view);
    shown.Paint();
    grown = std::max(grown, ResidentMegabytes() - before);
    pages = shown.preview.PageCount();
  }
  state.counters["pages"] = pages;
  state.counters["rss_MB"] = grown;
}

// Forward from the first page, one page a turn; after the last page the first again.
void PageTurn(benchmark::State& state) {
  CGravikView& view = ViewHolding(static_cast<std::size_t>(state.range(0)));
  ShownPreview shown(view);
  shown.Paint();
  for (auto _ : state) {
    platform::PagePreview& preview = shown.preview;
    preview.SetCurrentPage(preview.HasNextPage() ? preview.CurrentPage() + 1 : 1);
    shown.Paint();
  }
  state.counters["page"] = shown.preview.CurrentPage();
}

void RegisterAll() {
  // Size by size, so that each grammar is loaded once.
  for (const std::size_t bytes : {1 * kMB, 10 * kMB, 100 * kMB}) {
    const bool huge = bytes >= 100 * kMB;
    for (auto [name, function] :
         {std::pair{"PreviewStart", &PreviewStart}, std::pair{"PageTurn", &PageTurn}}) {
      auto* benchmark = benchmark::RegisterBenchmark(name, function)
                            ->Arg(static_cast<int64_t>(bytes))
                            ->ArgName("bytes")
                            ->Unit(benchmark::kMillisecond);
      // The largest text once, the others as medians of five runs.
      if (huge) {
        benchmark->Iterations(1);
      } else {
        benchmark->Repetitions(5)->ReportAggregatesOnly(true);
      }
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The steady heap also makes the memory figure what the preview took.
  KeepFreedMemory();
  QApplication application(argc, argv);
  Workbench bench;
  workbench = &bench;
  RegisterAll();
  return RunBenchmarks(argc, argv);
}
