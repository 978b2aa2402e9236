// The command line's print and registration switches: each is carried out without a window
// being shown, and then the start ends.

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>

#include "GravikFixture.h"
#include "framework/Registry.h"
#include "framework/Testing.h"

namespace gravik_test {
namespace {

constexpr const char* Grammar = "COMPILER Start\r\nEND Start.\r\n";

class GravikCommandLine : public GravikTest {
 protected:
  // Two printers print into PDF files: the default one into default.pdf and the one named
  // "Office" into office.pdf; no other printer exists.
  void InstallPrinters() {
    platform::testing::SetPrinterSelectAnswer([this](QPrinter& printer, const QString& name) {
      if (!name.isEmpty() && name != "Office") return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(sandbox.Path(name.isEmpty() ? "default.pdf" : "office.pdf"));
      return true;
    });
  }
  void TearDown() override { platform::testing::SetPrinterSelectAnswer({}); }

  int PdfPages(const QString& name) const {
    // Each page object of the file says "/Type /Page"; the page tree says "/Pages".
    return static_cast<int>(QString::fromLatin1(sandbox.ReadFile(name))
                                .count(QRegularExpression("/Type\\s*/Page[^s]")));
  }

  // Nothing of the program was ever shown.
  bool NoWindowShown() const { return !app->MainWnd() || !app->MainWnd()->isVisible(); }

  static std::optional<std::string> AtgKey() {
    return platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, ".atg");
  }
};

TEST_F(GravikCommandLine, PrintSwitchesPrintTheFileWithoutAWindowAndEnd) {
  struct Case {
    QStringList switches;  // the words before the file
    QStringList after;     // the words after the file
    const char* pdf;       // the printer's file
  };
  const Case cases[] = {
      {{"/p"}, {}, "default.pdf"},
      {{"-p"}, {}, "default.pdf"},
      {{"/pt"}, {"Office"}, "office.pdf"},
      {{"-pt"}, {"Office", "driver", "port"}, "office.pdf"},
  };
  sandbox.WriteFile("a.atg", Grammar);
  for (const Case& c : cases) {
    SCOPED_TRACE((c.switches + c.after).join(' ').toStdString());
    QFile::remove(sandbox.Path(c.pdf));
    InstallPrinters();
    EXPECT_FALSE(Start(c.switches + QStringList{sandbox.Path("a.atg")} + c.after));
    EXPECT_TRUE(NoWindowShown());
    EXPECT_EQ(PdfPages(c.pdf), 1);
    EXPECT_TRUE(sandbox.messages.empty());
    EXPECT_EQ(AtgKey(), std::nullopt) << "the association is not written in that run";
    Stop();
  }
}

TEST_F(GravikCommandLine, AMissingPrinterFailsWithTheLibrarysMessage) {
  sandbox.WriteFile("a.atg", Grammar);
  for (const QStringList& words : {QStringList{"/p", sandbox.Path("a.atg")},
                                   QStringList{"/pt", sandbox.Path("a.atg"), "Nowhere"}}) {
    SCOPED_TRACE(words.join(' ').toStdString());
    sandbox.messages.clear();
    // No default printer and no printer named "Nowhere".
    platform::testing::SetPrinterSelectAnswer([](QPrinter&, const QString&) { return false; });
    EXPECT_FALSE(Start(words));
    EXPECT_TRUE(NoWindowShown());
    EXPECT_EQ(sandbox.messages, std::vector<QString>{"Failed to start printing."});
    Stop();
  }
}

TEST_F(GravikCommandLine, PrintingAMissingFileShowsTheOpenMessageOnly) {
  InstallPrinters();
  EXPECT_FALSE(Start({"/p", sandbox.Path("gone.atg")}));
  EXPECT_EQ(sandbox.messages, std::vector<QString>{sandbox.Path("gone.atg") + " was not found."});
  EXPECT_EQ(sandbox.ReadFile("default.pdf"), "<missing>");
}

TEST_F(GravikCommandLine, RegistrationSwitchesWriteOrRemoveTheAssociationAndEnd) {
  for (const char* registerSwitch : {"/Register", "-regserver"}) {
    SCOPED_TRACE(registerSwitch);
    EXPECT_FALSE(Start({registerSwitch}));
    EXPECT_EQ(app->MainWnd(), nullptr);
    EXPECT_EQ(AtgKey(), "atgfile");
    EXPECT_TRUE(
        platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, "atgfile\\shell\\open\\command")
            .has_value());
    EXPECT_TRUE(QFile::exists(QDir::fromNativeSeparators(qgetenv("XDG_DATA_HOME")) +
                              "/applications/gravik.desktop"));
    Stop();

    EXPECT_FALSE(Start({"/Unregserver"}));
    EXPECT_EQ(app->MainWnd(), nullptr);
    EXPECT_EQ(AtgKey(), std::nullopt);
    EXPECT_EQ(platform::ReadStringValue(platform::HKEY_CLASSES_ROOT, "atgfile\\DefaultIcon"),
              std::nullopt);
    EXPECT_FALSE(QFile::exists(QDir::fromNativeSeparators(qgetenv("XDG_DATA_HOME")) +
                               "/applications/gravik.desktop"));
    Stop();
  }
  EXPECT_TRUE(sandbox.messages.empty());
}

TEST_F(GravikCommandLine, OtherSwitchesArePassedOver) {
  sandbox.WriteFile("a.atg", Grammar);
  ASSERT_TRUE(Start({"/dde", "-Embedding", sandbox.Path("a.atg"), "/P"}));
  EXPECT_EQ(Frame()->windowTitle(), "a.atg - Gravik");
  EXPECT_TRUE(Frame()->isVisible());
}

}  // namespace
}  // namespace gravik_test
