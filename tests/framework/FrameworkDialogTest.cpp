// Dialogs from templates and their data exchange: the "%u" reading and the range check.

#include <gtest/gtest.h>
#include <QLineEdit>

#include "FakeProgram.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"

namespace {

// The cases expect leading blanks to be skipped and reading to stop at the first non-digit, so
// "12a" gives 12 while "a12" and "+ 4" give nothing. A minus sign is accepted and wraps the
// number, so "-3" is 0u - 3u. "4294967296" is 2^32 and is expected to wrap to 0.
TEST(FrameworkScanUnsigned, ReadsLikeScanfPercentU) {
  const struct {
    const char* text;
    std::optional<unsigned> value;
  } cases[] = {
      {"12", 12u},
      {"  7  ", 7u},
      {"\t9", 9u},
      {"12a", 12u},
      {"+5", 5u},
      {"-3", 0u - 3u},
      {"0", 0u},
      {"007", 7u},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"a12", std::nullopt},
      {"-", std::nullopt},
      {"+ 4", std::nullopt},
      {"4294967296", 0u},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ScanUnsigned(c.text), c.value) << '"' << c.text << '"';
}

// A number between 1 and 20 in a text box.
class NumberDialog : public platform::Dialog {
 public:
  // The controls, title and tab order come from the template named by fake::NumberDialogId.
  NumberDialog() : platform::Dialog(fake::NumberDialogId) {}
  unsigned value = 5;

 protected:
  // DDX_Text reads the box into value before DDV_MinMaxUInt checks it, so the range check always
  // sees the number just read. Text with no number fails in DDX_Text, so DDV_MinMaxUInt never
  // reports it.
  void DoDataExchange(platform::DataExchange& dx) override {
    platform::DDX_Text(dx, fake::NumberEditId, value);
    platform::DDV_MinMaxUInt(dx, value, 1, 20);
  }
};

class FrameworkDialog : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app.Initialize({"fake"})); }
  void TearDown() override { app.ExitInstance(); }

  fake::Sandbox sandbox;
  fake::App app;
};

// Create runs the exchange towards the controls, so the box shows the initial 5.
TEST_F(FrameworkDialog, OpensWithTheMemberInTheTextBox) {
  NumberDialog dialog;
  ASSERT_TRUE(dialog.Create());
  auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(fake::NumberEditId));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(dialog.windowTitle(), "Number");
  EXPECT_EQ(dialog.focusWidget(), edit) << "the first tab stop has the focus";
}

// A failed case expects exactly one message. "21", "0" and "-3" are numbers, so they fail the 1 to
// 20 check. "-3" wraps to a huge value rather than being refused as text. "" and "abc" have no
// number and get the other message.
TEST_F(FrameworkDialog, OkAcceptsOnlyANumberInRange) {
  const struct {
    const char* text;
    bool accepted;
    unsigned value;
    const char* message;
  } cases[] = {
      {"20", true, 20, nullptr},
      {" 12 ", true, 12, nullptr},
      {"12a", true, 12, nullptr},
      {"21", false, 0, "Enter an integer between 1 and 20."},
      {"0", false, 0, "Enter an integer between 1 and 20."},
      {"-3", false, 0, "Enter an integer between 1 and 20."},
      {"", false, 0, "Enter a positive integer."},
      {"abc", false, 0, "Enter a positive integer."},
  };
  // Each case uses a fresh dialog and an emptied message list, so no selection, focus or message
  // carries over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    sandbox.messages.clear();
    NumberDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.show();
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(fake::NumberEditId));
    edit->setText(c.text);
    // With the selection cleared first, a selected text afterwards can only come from the failed
    // check.
    edit->deselect();
    EXPECT_EQ(dialog.UpdateData(true), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(dialog.value, c.value);
      EXPECT_TRUE(sandbox.messages.empty());
    } else {
      EXPECT_EQ(sandbox.messages, std::vector<QString>{c.message});
      EXPECT_EQ(edit->selectedText(), edit->text()) << "the text is selected for retyping";
      EXPECT_EQ(dialog.focusWidget(), edit);
    }
  }
}

}  // namespace
