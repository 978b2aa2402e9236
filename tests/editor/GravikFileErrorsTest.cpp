// Every file error names the file and its cause, on open, Save and Save As: a loop of links, a
// name component too long, a path through a file, a program that is running.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "GravikFixture.h"
#include "NativeName.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikFileErrors = GravikTest;

using test_support::Native;

QString BadPath(const QString& path) {
  return QDir::toNativeSeparators(path) + " contains an invalid path.";
}

TEST_F(GravikFileErrors, ABadPathIsNamedOnOpenSaveAndSaveAs) {
  ASSERT_EQ(::symlink("loop-b.atg", Native(sandbox.Path("loop-a.atg"))), 0);
  ASSERT_EQ(::symlink("loop-a.atg", Native(sandbox.Path("loop-b.atg"))), 0);
  sandbox.WriteFile("plain.atg", "plain");
  const struct {
    const char* name;
    QString path;
  } cases[] = {
      {"a loop of links", sandbox.Path("loop-a.atg")},
      {"a name component over 255 bytes", sandbox.Path(QString(256, 'n') + ".atg")},
      {"a path through a file", sandbox.Path("plain.atg/x.atg")},
  };
  sandbox.WriteFile("doc.atg", "text\r\n");
  ASSERT_TRUE(Start({sandbox.Path("doc.atg")}));
  Edit()->InsertText("X", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox.messages.clear();
    sandbox.answers = {QMessageBox::No};  // the save question before the open: keep the changes
    EXPECT_EQ(app->OpenDocumentFile(c.path), nullptr);
    ASSERT_EQ(sandbox.messages.size(), 2u);
    EXPECT_EQ(sandbox.messages[1], BadPath(c.path));

    sandbox.messages.clear();
    sandbox.fileDialogPath = c.path;
    Frame()->SendCommand(ID_FILE_SAVE_AS);
    EXPECT_EQ(sandbox.messages, std::vector<QString>{BadPath(c.path)});
    EXPECT_EQ(Doc()->GetPathName(), sandbox.Path("doc.atg"));
  }

  // The document's own file has become a loop since it was opened.
  sandbox.messages.clear();
  ASSERT_EQ(::unlink(Native(sandbox.Path("doc.atg"))), 0);
  ASSERT_EQ(::symlink("doc.atg", Native(sandbox.Path("doc.atg"))), 0);
  Frame()->SendCommand(ID_FILE_SAVE);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{BadPath(sandbox.Path("doc.atg"))});
  RunIdle();
  EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(GravikFileErrors, AProgramThatIsRunningIsASharingViolation) {
  // A copy of a program, running, with a second name: it is written in place, which the
  // system refuses while the program runs.
  const QString program = sandbox.Path("busy.atg");
  ASSERT_TRUE(QFile::copy("/bin/sleep", program));
  ASSERT_EQ(::chmod(Native(program), 0755), 0);
  ASSERT_EQ(::link(Native(program), Native(sandbox.Path("busy-too.atg"))), 0);
  const QByteArray before = sandbox.ReadFile("busy.atg");
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl(Native(program).constData(), "busy", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(child, 0);
  // Until the child runs the program, not a copy of this one.
  const QString running = QStringLiteral("/proc/%1/exe").arg(child);
  for (int wait = 0; wait < 1000 && QFile::symLinkTarget(running) != program; ++wait)
    ::usleep(10 * 1000);
  ASSERT_EQ(QFile::symLinkTarget(running), program);

  ASSERT_TRUE(Start());
  Edit()->InsertText("X");
  sandbox.fileDialogPath = program;
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(sandbox.messages,
            std::vector<QString>{"Encountered a sharing violation while accessing " +
                                 QDir::toNativeSeparators(program) + "."});
  EXPECT_EQ(sandbox.ReadFile("busy.atg"), before);
  EXPECT_EQ(Doc()->GetTitle(), "Untitled");
}

}  // namespace
}  // namespace gravik_test
