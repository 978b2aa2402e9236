// A file-size limit (ulimit -f) never ends the program: a save past it fails as a full disk
// does, through the temporary file and in place alike, and nothing of it stays behind.

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>

#include <QDir>
#include <QFile>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "resource.h"

namespace gravik_test {
namespace {

// Lowers the process's file-size limit for the rest of the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
    const rlimit lowered{bytes, old_.rlim_max};
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
  }
  ~FileSizeLimit() { EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &old_), 0); }

 private:
  rlimit old_{};
};

using GravikSaveLimits = GravikTest;

TEST_F(GravikSaveLimits, APassedFileSizeLimitFailsTheSaveAndNothingElse) {
  const struct {
    const char* name;
    bool inPlace;
  } cases[] = {{"replaced through a temporary file", false}, {"written in place", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = sandbox.Path(c.name);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/g.atg";
    const QByteArray old = QByteArray("old line\r\n").repeated(1000);
    sandbox.WriteFile(c.name + QStringLiteral("/g.atg"), old);
    // A second name keeps the file from being replaced: it is written in place.
    if (c.inPlace)
      ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(folder + "/other.atg").constData()),
                0);
    ASSERT_TRUE(Start({path}));
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_IGN) << "a write past the limit must not end the program";
    const std::string added = QByteArray("added line\n").repeated(10000).toStdString();
    Edit()->InsertText(added, 0);
    {
      FileSizeLimit limit(64 * 1024);
      Frame()->SendCommand(ID_FILE_SAVE);
    }
    EXPECT_EQ(sandbox.messages, std::vector<QString>{"Disk full while accessing " +
                                                     QDir::toNativeSeparators(path) + "."});
    EXPECT_EQ(sandbox.ReadFile(c.name + QStringLiteral("/g.atg")), old);
    EXPECT_TRUE(TemporaryFilesIn(folder).empty());
    EXPECT_EQ(QDir(folder).entryList({"*.gravik-old-*"}, QDir::Files), QStringList{});
    RunIdle();
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(Text() == added + QByteArray(old).replace("\r", "").toStdString());
    sandbox.messages.clear();
    Stop();
  }
}

}  // namespace
}  // namespace gravik_test
