// Saving and opening through symbolic links in a folder that everyone may write, such as /tmp:
// a link is followed only as the kernel's link protection allows, whatever this machine's
// setting. Root saves; a second user plants the links.

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "NativeName.h"
#include "resource.h"

namespace gravik_test {
namespace {

using test_support::Native;

QString AccessDenied(const QString& path) {
  return "Access to " + QDir::toNativeSeparators(path) + " was denied.";
}

class GravikSaveLinks : public GravikTest {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_OTHER_USER("to save as root while another user plants links");
    ASSERT_NO_FATAL_FAILURE(MakeStickyAndRootOnlyFolders(sandbox.Path("")));
    sandbox.WriteFile("rootonly/secret", "secret\n");
  }

  // The other user makes a symbolic link at `name` to `target`.
  void PlantLink(const QString& target, const QString& name) {
    AsUser other(kOtherUser, kOtherGroup);
    ::unlink(Native(sandbox.Path(name)));
    ASSERT_EQ(::symlink(Native(target), Native(sandbox.Path(name))), 0);
  }
};

TEST_F(GravikSaveLinks, ALinkSwappedInBySomebodyElseIsNotFollowed) {
  const QString path = sandbox.Path("sticky/m.atg");
  {
    AsUser other(kOtherUser, kOtherGroup);
    sandbox.WriteFile("sticky/m.atg", "grammar\r\n");
  }
  ASSERT_TRUE(Start({path}));
  Edit()->InsertText("X", 0);
  PlantLink(sandbox.Path("rootonly/secret"), "sticky/m.atg");

  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{AccessDenied(path)});
  EXPECT_EQ(sandbox.ReadFile("rootonly/secret"), "secret\n");
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("sticky")).empty());
  EXPECT_TRUE(TemporaryFilesIn(sandbox.Path("rootonly")).empty());
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());
  EXPECT_EQ(Text(), "Xgrammar\n");
}

TEST_F(GravikSaveLinks, OpeningFollowsLinksByTheSameRule) {
  const QString path = sandbox.Path("sticky/m.atg");
  PlantLink(sandbox.Path("rootonly/secret"), "sticky/m.atg");
  ASSERT_TRUE(Start());
  EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{AccessDenied(path)});
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Doc()->GetTitle(), "Untitled");
}

TEST_F(GravikSaveLinks, ADanglingLinkOfSomebodyElseCreatesNothing) {
  const QString path = sandbox.Path("sticky/new.atg");
  PlantLink(sandbox.Path("rootonly/new.atg"), "sticky/new.atg");
  ASSERT_TRUE(Start());
  Edit()->InsertText("X");
  sandbox.fileDialogPath = path;
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{AccessDenied(path)});
  EXPECT_FALSE(QFileInfo::exists(sandbox.Path("rootonly/new.atg")));
  EXPECT_EQ(QDir(sandbox.Path("rootonly")).entryList(QDir::Files | QDir::Hidden),
            QStringList{"secret"});
  EXPECT_EQ(Doc()->GetTitle(), "Untitled");
}

TEST_F(GravikSaveLinks, LinksThatTheProtectionAllowsAreFollowed) {
  ASSERT_TRUE(QDir(sandbox.Path("")).mkdir("theirs"));
  ASSERT_EQ(::chown(Native(sandbox.Path("theirs")), kOtherUser, kOtherGroup), 0);
  const struct {
    const char* name;
    const char* link;     // in the sticky folder unless it says otherwise
    const char* written;  // where the link leads, and the file that must hold the text
    bool linkIsTheirs;    // planted by the other user, else by root
    bool savedByThem;     // saved by the other user, else by root
  } cases[] = {
      {"root's own link", "sticky/root.atg", "rootonly/target.atg", false, false},
      {"the user's own link, saved by the user", "sticky/their.atg", "theirs/target.atg", true,
       true},
      {"a link outside the sticky folder", "theirs/link.atg", "rootonly/target2.atg", true, false},
      {"a dangling link of root's own: its target is made", "sticky/dangling.atg",
       "rootonly/made.atg", false, false},
  };
  ASSERT_TRUE(Start());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bool dangling = QByteArray(c.written).startsWith("rootonly/made");
    if (!dangling) {
      sandbox.WriteFile(c.written, "old\r\n");
      if (c.savedByThem) ASSERT_EQ(::chown(Native(sandbox.Path(c.written)), kOtherUser, 0), 0);
    }
    if (c.linkIsTheirs)
      PlantLink(sandbox.Path(c.written), c.link);
    else
      ASSERT_EQ(::symlink(Native(sandbox.Path(c.written)), Native(sandbox.Path(c.link))), 0);

    Edit()->InsertText("X", 0);
    sandbox.fileDialogPath = sandbox.Path(c.link);
    {
      std::optional<AsUser> them;
      if (c.savedByThem) them.emplace(kOtherUser, kOtherGroup);
      Frame()->SendCommand(ID_FILE_SAVE_AS);
    }
    EXPECT_EQ(sandbox.messages, std::vector<QString>{});
    EXPECT_EQ(sandbox.ReadFile(c.written), QByteArray(Text().c_str()).replace("\n", "\r\n"));
    EXPECT_TRUE(QFileInfo(sandbox.Path(c.link)).isSymLink());
  }
}

}  // namespace
}  // namespace gravik_test
