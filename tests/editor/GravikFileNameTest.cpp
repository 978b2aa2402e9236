// File names are bytes, kept as given: a Windows-1251 name, bytes that are no encoding at all,
// and characters that a settings file reads in its own way come from the command line as the
// bytes they are, open, save, save again and come back from the recent-file list; the caption,
// the menu and the messages show them as Windows-1251. A ".." after a link stays in the name,
// so the file saved is the file opened.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "GravikFixture.h"
#include "framework/FileName.h"
#include "resource.h"

namespace gravik_test {
namespace {

using GravikFileNames = GravikTest;

QByteArray ReadBytes(const QByteArray& path) {
  QByteArray bytes(4096, '\0');
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  return bytes.left(got < 0 ? 0 : got);
}

void WriteBytes(const QByteArray& path, const QByteArray& bytes) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
  ::close(fd);
}

TEST_F(GravikFileNames, ANameInAnyBytesOpensSavesAndShowsReadably) {
  const struct {
    const char* name;
    QByteArray bytes;
    QString shown;
  } cases[] = {
      {"Windows-1251", "\xcf\xf0\xe8\xec\xe5\xf0.atg", QString::fromUtf8("Пример.atg")},
      {"not UTF-8 at all", "\xff\xfe.atg", QString::fromUtf8("яю.atg")},
      {"U+FEFF first", "\xef\xbb\xbfg.atg", QChar(0xFEFF) + QString("g.atg")},
      {"a noncharacter and the settings file's syntax", " @x=;\"\\%,\xef\xbf\xbe.atg",
       QString::fromUtf8(" @x=;\"\\%,\xef\xbf\xbe.atg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(sandbox.Path("")));
    QByteArray path = folder + '/' + c.bytes;
    const QString shownPath = QDir::cleanPath(sandbox.Path("")) + '/' + c.shown;
    WriteBytes(path, "old\r\n");

    QByteArray program = "gravik";
    char* argv[] = {program.data(), path.data()};
    ASSERT_TRUE(Start(platform::App::CommandLineWords(2, argv).mid(1)));
    EXPECT_EQ(Text(), "old\n");
    EXPECT_EQ(Frame()->windowTitle(), c.shown + " - Gravik");

    Edit()->InsertText("X", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(path), "Xold\r\n");
    Edit()->InsertText("Y", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(path), "YXold\r\n");
    EXPECT_EQ(sandbox.messages, std::vector<QString>{});
    EXPECT_EQ(sandbox.fileDialogs, 0);
    Stop();

    // The recent-file list keeps the bytes across starts, and shows them readably.
    ASSERT_TRUE(Start());
    RunIdle();
    EXPECT_EQ(Frame()->Action(ID_FILE_MRU_FILE1)->text(), "&1 " + shownPath);
    Frame()->SendCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Text(), "YXold\n");
    EXPECT_EQ(Frame()->windowTitle(), c.shown + " - Gravik");

    // A message names the file readably too.
    ASSERT_EQ(::unlink(path.constData()), 0);
    Frame()->SendCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(sandbox.messages, std::vector<QString>{shownPath + " was not found."});
    sandbox.messages.clear();
    Stop();
  }
  // Every file was written under its own name, and no other.
  EXPECT_EQ(QDir(sandbox.Path("")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// With D/lnk a link to D/real/sub, "D/lnk/../g.atg" is D/real/g.atg, as the system resolves
// it, and D/g.atg is another file. Given on the command line, as it is or relative to the
// working folder, and opened again from the recent-file list after a new start, the name reads
// and saves D/real/g.atg; D/g.atg stays as it was.
TEST_F(GravikFileNames, DotDotAfterALinkSavesTheFileThatWasOpened) {
  const QByteArray folder = QFile::encodeName(QDir::cleanPath(sandbox.Path("")));
  ASSERT_EQ(::mkdir((folder + "/real").constData(), 0755), 0);
  ASSERT_EQ(::mkdir((folder + "/real/sub").constData(), 0755), 0);
  ASSERT_EQ(::symlink("real/sub", (folder + "/lnk").constData()), 0);
  struct BackHome {
    QString folder = QDir::currentPath();
    ~BackHome() { QDir::setCurrent(folder); }
  } backHome;
  ASSERT_EQ(::chdir(folder.constData()), 0);
  const QString kept = QFile::decodeName(folder) + "/lnk/../g.atg";

  for (const QByteArray& given :
       {QByteArray(folder + "/lnk/../g.atg"), QByteArray("lnk/../g.atg")}) {
    SCOPED_TRACE(given.constData());
    WriteBytes(folder + "/real/g.atg", "opened\r\n");
    WriteBytes(folder + "/g.atg", "another\r\n");
    ASSERT_TRUE(Start({platform::FileNameFromBytes(given)}));
    EXPECT_EQ(Text(), "opened\n");
    Edit()->InsertText("X", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(folder + "/real/g.atg"), "Xopened\r\n");
    EXPECT_EQ(ReadBytes(folder + "/g.atg"), "another\r\n");
    Stop();

    ASSERT_TRUE(Start());
    RunIdle();
    EXPECT_EQ(Frame()->Action(ID_FILE_MRU_FILE1)->text(), "&1 " + kept);
    // Both spellings are the one name, so the list holds it once.
    EXPECT_FALSE(Frame()->Action(ID_FILE_MRU_FILE2)->isVisible());
    Frame()->SendCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Text(), "Xopened\n");
    Edit()->InsertText("Y", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(ReadBytes(folder + "/real/g.atg"), "YXopened\r\n");
    EXPECT_EQ(ReadBytes(folder + "/g.atg"), "another\r\n");
    EXPECT_EQ(sandbox.messages, std::vector<QString>{});
    Stop();
  }
}

}  // namespace
}  // namespace gravik_test
