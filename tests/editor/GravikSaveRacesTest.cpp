// A second user who keeps exchanging a folder on the way, or the file's own name, with a link of
// his to root's files, in a folder that everyone may write (such as /tmp), while root saves
// again and again: each save writes the file it reached or refuses; root's other files never
// change and their extended attributes never reach the saved file.

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <chrono>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "NativeName.h"
#include "resource.h"

namespace gravik_test {
namespace {

using test_support::Native;

bool IsLink(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The other user's program: it exchanges the two names (renameat2 RENAME_EXCHANGE) as fast as
// it can until it is ended. `link` is the one that starts as the user's symbolic link to
// `linkTarget`; where a save has put a file in the link's place, the link is planted again and
// what stood there moves aside to "kept-N", so that nothing a save made is lost.
class NameExchanger {
 public:
  NameExchanger(const QByteArray& name, const QByteArray& link, const QByteArray& linkTarget) {
    child_ = ::fork();
    if (child_ != 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(110);  // outlives no test
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
      _exit(3);
    const QByteArray folder = link.left(link.lastIndexOf('/') + 1);
    for (unsigned round = 1, kept = 0;; ++round) {
      ::renameat2(AT_FDCWD, name.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE);
      if (round % 64 == 0 && !IsLink(name) && !IsLink(link)) {
        ::rename(link.constData(), (folder + "kept-" + QByteArray::number(++kept)).constData());
        ::symlink(linkTarget.constData(), link.constData());
      }
    }
  }
  ~NameExchanger() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  NameExchanger(const NameExchanger&) = delete;
  NameExchanger& operator=(const NameExchanger&) = delete;

  bool Running() {
    if (child_ > 0 && ::waitpid(child_, nullptr, WNOHANG) != 0) child_ = -1;
    return child_ > 0;
  }

 private:
  pid_t child_ = -1;
};

class GravikSaveRaces : public GravikTest {
 protected:
  // Against a save that looks a name up more than once, the folder exchange wins within a few
  // saves and the name exchange within a few hundred (about 360 on average, 800 at most in a
  // dozen runs); these many give a wide margin, and the time bound keeps a slow disk within the
  // test's limit.
  static constexpr int kSaves = 4000;
  static constexpr std::chrono::seconds kTimeBound{80};

  void SetUp() override {
    SKIP_WITHOUT_OTHER_USER("to save as root while another user plants links");
    ASSERT_NO_FATAL_FAILURE(MakeStickyAndRootOnlyFolders(sandbox.Path("")));
  }

  // Gives the file or folder to the other user.
  void GiveAway(const QString& name) {
    ASSERT_EQ(::chown(Native(sandbox.Path(name)), kOtherUser, kOtherGroup), 0);
  }
  void PlantLink(const QString& target, const QString& name) {
    ASSERT_EQ(::symlink(Native(sandbox.Path(target)), Native(sandbox.Path(name))), 0);
    ASSERT_EQ(::lchown(Native(sandbox.Path(name)), kOtherUser, kOtherGroup), 0);
  }

  // Puts a character before the text and saves, until `intact` fails or the saves are done;
  // returns how many saves ran.
  template <typename Check>
  int SaveAgainAndAgain(NameExchanger& exchanger, Check intact) {
    const auto end = std::chrono::steady_clock::now() + kTimeBound;
    int save = 0;
    while (save < kSaves && std::chrono::steady_clock::now() < end) {
      Edit()->InsertText("X", 0);
      sandbox.messages.clear();
      Frame()->SendCommand(ID_FILE_SAVE);
      ++save;
      if (!intact()) {
        ADD_FAILURE() << "after save " << save;
        break;
      }
    }
    EXPECT_TRUE(exchanger.Running());
    return save;
  }
};

TEST_F(GravikSaveRaces, AFolderExchangedWithALinkNeverLeadsTheSaveToRootsFile) {
  ASSERT_TRUE(QDir(sandbox.Path("")).mkdir("sticky/dir"));
  GiveAway("sticky/dir");
  sandbox.WriteFile("sticky/dir/g.atg", "nobody's\r\n");
  GiveAway("sticky/dir/g.atg");
  sandbox.WriteFile("rootonly/g.atg", "root's\r\n");
  PlantLink("rootonly", "sticky/x");
  ASSERT_TRUE(Start({sandbox.Path("sticky/dir/g.atg")}));

  NameExchanger exchanger(Native(sandbox.Path("sticky/dir")), Native(sandbox.Path("sticky/x")),
                          Native(sandbox.Path("rootonly")));
  const int saves = SaveAgainAndAgain(
      exchanger, [&] { return sandbox.ReadFile("rootonly/g.atg") == "root's\r\n"; });
  EXPECT_EQ(QDir(sandbox.Path("rootonly")).entryList(QDir::Files | QDir::Hidden),
            QStringList{"g.atg"});
  RecordProperty("saves", saves);
}

TEST_F(GravikSaveRaces, AFileNameExchangedWithALinkNeverLendsTheSaveRootsAttributes) {
  sandbox.WriteFile("sticky/g.atg", "nobody's\r\n");
  GiveAway("sticky/g.atg");
  sandbox.WriteFile("rootonly/secret.atg", "root's\r\n");
  ASSERT_EQ(::setxattr(Native(sandbox.Path("rootonly/secret.atg")), "user.secret", "s3cret", 6, 0),
            0);
  PlantLink("rootonly/secret.atg", "sticky/y");
  ASSERT_TRUE(Start({sandbox.Path("sticky/g.atg")}));

  // Every file in the sticky folder (the saved file, wherever the exchanges have moved it).
  const auto noneHasTheSecret = [&] {
    const QDir sticky(sandbox.Path("sticky"));
    for (const QString& name : sticky.entryList(QDir::Files | QDir::System | QDir::Hidden))
      if (::lgetxattr(Native(sticky.filePath(name)), "user.secret", nullptr, 0) >= 0) {
        ADD_FAILURE() << name.toStdString() << " has root's attribute";
        return false;
      }
    return true;
  };
  NameExchanger exchanger(Native(sandbox.Path("sticky/g.atg")), Native(sandbox.Path("sticky/y")),
                          Native(sandbox.Path("rootonly/secret.atg")));
  const int saves = SaveAgainAndAgain(exchanger, [&] {
    return noneHasTheSecret() && sandbox.ReadFile("rootonly/secret.atg") == "root's\r\n";
  });
  RecordProperty("saves", saves);
}

}  // namespace
}  // namespace gravik_test
