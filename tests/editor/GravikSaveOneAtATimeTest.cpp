// Two saves of one file at once: while another editor is part-way through writing the file in
// place, a save here fails at once with the sharing-violation text and changes nothing, and the
// file ends as the other editor's whole text.

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "FileSystemHelpers.h"
#include "GravikFixture.h"
#include "framework/FileError.h"
#include "framework/SafeSaveFile.h"
#include "framework/Testing.h"
#include "resource.h"

namespace gravik_test {
namespace {

constexpr qint64 kMiB = 1 << 20;

// Waits up to 30 s for a byte on the pipe; false when none came.
bool ReceiveSignal(int fd) {
  pollfd ready{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&ready, 1, 30'000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Another editor's save, in a child process, that stops after its first MiB written in place
// until it is told to go on.
class PausedSave {
 public:
  PausedSave(const QString& path, const QByteArray& bytes) {
    if (::pipe(paused_) != 0 || ::pipe(goOn_) != 0) return;
    child_ = ::fork();
    if (child_ != 0) return;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::alarm(60);
    platform::testing::SetInPlaceWriteObserver([this](qint64 written) {
      if (written < kMiB || written >= 2 * kMiB) return;
      if (::write(paused_[1], "p", 1) != 1 || !ReceiveSignal(goOn_[0])) _exit(4);
    });
    try {
      platform::SafeSaveFile file(path);
      file.Open();
      file.Commit(bytes);
    } catch (const platform::FileException&) {
      _exit(5);
    }
    _exit(0);
  }
  ~PausedSave() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  PausedSave(const PausedSave&) = delete;
  PausedSave& operator=(const PausedSave&) = delete;

  bool WaitUntilPaused() { return child_ > 0 && ReceiveSignal(paused_[0]); }
  // Lets the save go on and waits for its end; its exit status.
  int Finish() {
    int status = -1;
    if (::write(goOn_[1], "g", 1) != 1 || ::waitpid(child_, &status, 0) != child_) return -1;
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  int paused_[2] = {-1, -1};
  int goOn_[2] = {-1, -1};
  pid_t child_ = -1;
};

using GravikSaveOneAtATime = GravikTest;

TEST_F(GravikSaveOneAtATime, ASecondSaveOfAFileBeingWrittenFailsAtOnceAndChangesNothing) {
  const QString path = sandbox.Path("g.atg");
  const QByteArray oldBytes = QByteArray("old grammar\r\n").repeated(3 * kMiB / 13);
  const QByteArray theirBytes = QByteArray("THEIR GRAMMAR\r\n").repeated(3 * kMiB / 15 + 7);
  sandbox.WriteFile("g.atg", oldBytes);
  // A second name: both saves write the file in place.
  ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(sandbox.Path("other.atg")).constData()),
            0);
  ASSERT_TRUE(Start({path}));
  Edit()->InsertText("X", 0);

  PausedSave theirs(path, theirBytes);
  ASSERT_TRUE(theirs.WaitUntilPaused());
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages,
            std::vector<QString>{"Encountered a sharing violation while accessing " +
                                 QDir::toNativeSeparators(path) + "."});
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());

  EXPECT_EQ(theirs.Finish(), 0);
  const QByteArray now = sandbox.ReadFile("g.atg");
  EXPECT_TRUE(now == theirBytes) << "the file holds " << now.size() << " bytes starting with "
                                 << now.left(20).toStdString();
  EXPECT_EQ(QDir(sandbox.Path("")).entryList(QDir::Files | QDir::Hidden),
            (QStringList{"g.atg", "other.atg"}));
  EXPECT_TRUE(QDir(sandbox.CachePath("gravik")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
}  // namespace gravik_test
