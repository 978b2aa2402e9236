// The document's modified flag follows the text's modified state the moment it flips, without
// waiting for a routed command, and closing asks the save question from that flag alone.

#include "GravikFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikModified = GravikTest;

TEST_F(GravikModified, TheDocumentFollowsTheTextWithoutARoutedCommand) {
  sandbox.WriteFile("m.atg", "COMPILER M\r\n");
  ASSERT_TRUE(Start({sandbox.Path("m.atg")}));
  EXPECT_FALSE(Doc()->IsModified());
  // Straight through the control, so that no command is routed through the view.
  Edit()->InsertText("a");
  EXPECT_TRUE(Doc()->IsModified());
  Edit()->Undo();
  EXPECT_FALSE(Doc()->IsModified()) << "back at the loaded text";
  Edit()->Redo();
  EXPECT_TRUE(Doc()->IsModified());

  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_FALSE(Doc()->IsModified());
  Edit()->Undo();
  EXPECT_TRUE(Doc()->IsModified());
  Edit()->Redo();
  EXPECT_FALSE(Doc()->IsModified()) << "back at the saved text";

  EXPECT_TRUE(Frame()->close());
  EXPECT_TRUE(sandbox.messages.empty()) << "the text is as stored: no save question";
}

}  // namespace
}  // namespace gravik_test
