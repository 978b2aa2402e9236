// The association's three values as the editor writes them, and their effect on the desktop:
// the MIME package, the desktop entry with its quoted Exec line, the icons and the tools; only
// what differs is written, and odd files in their places are left alone.

#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "FileAssociationSandbox.h"
#include "framework/DesktopIntegration.h"
#include "framework/FileAssociation.h"
#include "framework/Registry.h"

namespace platform::test {
namespace {

// The default value's type and bytes as stored, terminating NUL included.
std::pair<DWORD, std::string> StoredDefaultValue(const std::string& keyName) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {0, "<no key>"};
  DWORD type = 0;
  char buffer[512];
  DWORD size = sizeof buffer;
  const LONG status =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return {0, "<no value>"};
  return {type, std::string(buffer, size)};
}

std::string WithNul(const std::string& text) { return text + '\0'; }

using FileAssociationValuesTest = FileAssociationSandbox;

TEST_F(FileAssociationValuesTest, TheThreeValuesQuoteTheProgramAndItsFolder) {
  struct Case {
    std::string program;
    std::string icon;
    std::string command;
  };
  // One store for all: every start writes over what the one before wrote.
  for (const Case& c : {
           Case{"/opt/my apps/gravik", "\"/opt/my apps/gravik\",-128",
                "\"/opt/my apps/gravik\"  \"%1\" \"/opt/my apps\""},
           Case{"/usr/bin/gravik", "\"/usr/bin/gravik\",-128",
                "\"/usr/bin/gravik\"  \"%1\" \"/usr/bin\""},
           Case{"/gravik", "\"/gravik\",-128", "\"/gravik\"  \"%1\" \"/\""},
       }) {
    WriteDefaultValues(AtgAssociation(c.program));
    EXPECT_EQ(StoredDefaultValue(".atg"), std::make_pair(REG_SZ, WithNul("atgfile")));
    EXPECT_EQ(StoredDefaultValue("atgfile\\DefaultIcon"), std::make_pair(REG_SZ, WithNul(c.icon)));
    EXPECT_EQ(StoredDefaultValue("atgfile\\shell\\open\\command"),
              std::make_pair(REG_SZ, WithNul(c.command)));
  }
  EXPECT_EQ(StoredDefaultValue("atgfile").second, "<no value>") << "the type key has no value";
}

TEST_F(FileAssociationValuesTest, ProgramFolderDropsTheFileNameAndKeepsTheRoot) {
  struct Case {
    const char* path;
    const char* folder;
  };
  for (const Case& c :
       {Case{"/usr/bin/gravik", "/usr/bin"}, Case{"/opt/my apps/gravik", "/opt/my apps"},
        Case{"/gravik", "/"}, Case{"//gravik", "/"}, Case{"/usr//bin//gravik", "/usr//bin"},
        Case{"/usr/bin/", "/usr/bin"}, Case{"gravik", ""}}) {
    EXPECT_EQ(ProgramFolder(c.path), c.folder) << c.path;
  }
}

TEST_F(FileAssociationValuesTest, ProgramPathIsTheRunningProgram) {
  const QString program = QFile::decodeName(ProgramPath().c_str());
  EXPECT_TRUE(QFileInfo(program).isAbsolute()) << program.toStdString();
  EXPECT_EQ(program, QFileInfo("/proc/self/exe").canonicalFilePath());
}

// One argument of Exec as it must stand in the file: quoted, with ", `, $ and \ escaped by a
// backslash, % doubled, and then every backslash doubled again as a string value.
TEST(FileAssociationExecTest, ArgumentsAreQuotedForTheDesktopEntry) {
  struct Case {
    QString argument;
    QString written;
  };
  for (const Case& c : {
           Case{"/usr/bin/gravik", R"("/usr/bin/gravik")"},
           Case{"/opt/my apps/gravik", R"("/opt/my apps/gravik")"},
           Case{R"(/opt/say "hi"/gravik)", R"("/opt/say \\"hi\\"/gravik")"},
           Case{"/opt/$HOME/gravik", R"("/opt/\\$HOME/gravik")"},
           Case{"/opt/`id`/gravik", R"("/opt/\\`id\\`/gravik")"},
           Case{R"(/opt/back\slash/gravik)", R"("/opt/back\\\\slash/gravik")"},
           Case{"/opt/100%/gravik", R"("/opt/100%%/gravik")"},
           Case{"/opt/it's;&|<>~*?#()/gravik", R"("/opt/it's;&|<>~*?#()/gravik")"},
           Case{"/opt/tab\there/new\nline", R"("/opt/tab\there/new\nline")"},
           Case{" leading blank", R"(" leading blank")"},
           Case{QString::fromUtf8("/opt/Grüße/gravik"), QString::fromUtf8("\"/opt/Grüße/gravik\"")},
           Case{"", R"("")"},
       }) {
    EXPECT_EQ(DesktopExecWord(c.argument), c.written) << c.argument.toStdString();
  }
}

class FileAssociationDesktopTest : public FileAssociationSandbox {
 protected:
  QString MimePackage() const { return DataFolder() + "/mime/packages/gravik-atg.xml"; }
  QString DesktopEntry() const { return DataFolder() + "/applications/gravik.desktop"; }

  QString StoreFile() const { return DataFolder() + "/gravik/classes-root.reg"; }
  QString IconFile(int size) const {
    return DataFolder() + QString("/icons/hicolor/%1x%1/apps/gravik.png").arg(size);
  }

  // What the editor does at every start: the three keys, then their effect on the desktop.
  void Start(const std::string& program = "/usr/bin/gravik") {
    WriteDefaultValues(AtgAssociation(program));
    ApplyClassesRootToDesktop(".atg", "Gravik", "ATG grammar", kIconSizes, [](int size) {
      QImage image(size, size, QImage::Format_ARGB32);
      image.fill(Qt::darkBlue);
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      return png;
    });
  }

  const std::vector<int> kIconSizes{16, 32, 48, 64, 128, 256};
};

TEST_F(FileAssociationDesktopTest, WritesTheMimeTypeTheEntryAndTheIcons) {
  Start("/opt/my apps/gravik");

  EXPECT_EQ(ReadFile(MimePackage()).toStdString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"text/x-atg\">\n"
            "    <comment>ATG grammar</comment>\n"
            "    <sub-class-of type=\"text/plain\"/>\n"
            "    <icon name=\"gravik\"/>\n"
            "    <glob pattern=\"*.atg\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
  EXPECT_EQ(ReadFile(DesktopEntry()).toStdString(),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Gravik\n"
            "Exec=\"/opt/my apps/gravik\" %f\n"
            "Icon=gravik\n"
            "Terminal=false\n"
            "MimeType=text/x-atg;\n"
            "Categories=Development;TextEditor;\n");
  for (const int size : kIconSizes)
    EXPECT_EQ(QImage(IconFile(size)).size(), QSize(size, size)) << size;
}

TEST_F(FileAssociationDesktopTest, TheExecLineRunsTheStoredCommandWithAnAwkwardPath) {
  Start(R"(/opt/my "apps"/$HOME/back\slash/gravik)");
  const QByteArray entry = ReadFile(DesktopEntry());
  EXPECT_TRUE(entry.contains(R"(Exec="/opt/my \\"apps\\"/\\$HOME/back\\\\slash/gravik" %f)"
                             "\n"))
      << entry.toStdString();
}

// Each key of the association that is missing takes its part away from the desktop.
TEST_F(FileAssociationDesktopTest, WhatTheStoreLacksTheDesktopLacks) {
  enum Key { Extension, Icon, Command };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    bool mimeType;
    bool typeIcon;
    bool entry;
  };
  for (const Case& c : {Case{"no icon", {Extension, Command}, true, false, true},
                        Case{"no command", {Extension, Icon}, true, true, false},
                        Case{"no extension", {Icon, Command}, false, false, false}}) {
    ASSERT_TRUE(QDir(DataFolder()).removeRecursively());
    const std::vector<KeyAndValue> all = AtgAssociation("/usr/bin/gravik");
    std::vector<KeyAndValue> written;
    for (const Key key : c.keys) written.push_back(all[key]);
    WriteDefaultValues(written);
    ApplyClassesRootToDesktop(".atg", "Gravik", "ATG grammar", {}, {});

    const QByteArray package = ReadFile(MimePackage());
    EXPECT_EQ(package.contains("<glob pattern=\"*.atg\"/>"), c.mimeType) << c.name;
    EXPECT_EQ(package.contains("<icon name=\"gravik\"/>"), c.typeIcon) << c.name;
    EXPECT_EQ(QFileInfo::exists(DesktopEntry()), c.entry) << c.name;
  }
}

// The inode and change time of every file below the folder: a file replaced or written to
// shows a new one.
std::map<QString, std::pair<ino_t, std::int64_t>> FileIdentities(const QString& folder) {
  std::map<QString, std::pair<ino_t, std::int64_t>> identities;
  QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) == 0)
      identities[path] = {info.st_ino, info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
  }
  return identities;
}

TEST_F(FileAssociationDesktopTest, AStartWritesOnlyWhatDiffers) {
  Start();
  const auto first = FileIdentities(DataFolder());
  ASSERT_EQ(first.size(), 3 + kIconSizes.size()) << "store, MIME package, entry and icons";

  Start();
  EXPECT_EQ(FileIdentities(DataFolder()), first) << "the same start again changes no file";

  Start("/opt/gravik");
  const auto moved = FileIdentities(DataFolder());
  for (const auto& [path, identity] : first) {
    const bool changes = path == StoreFile() || path == DesktopEntry();
    EXPECT_EQ(moved.at(path) != identity, changes) << path.toStdString();
  }
}

// Something odd in place of one of the files: never opened in a way that waits for a peer (a
// FIFO without a writer), never read without end (/dev/zero), never written through nor
// replaced; a store that cannot be read is skipped as an unwritable one is, and the rest of
// the start goes on. Each case runs in a child with a deadline, so a hang fails the test.
TEST_F(FileAssociationDesktopTest, OddFilesAreLeftAloneWithoutWaiting) {
  enum Odd { Fifo, LinkToFifo, LinkToDevZero, Folder };
  struct Case {
    const char* place;
    QString path;
    std::vector<Odd> odds;
  };
  const std::vector<Case> cases{
      {"store", StoreFile(), {Fifo, LinkToFifo, LinkToDevZero, Folder}},
      {"entry", DesktopEntry(), {Fifo, LinkToFifo, LinkToDevZero, Folder}},
      {"MIME package", MimePackage(), {Fifo, LinkToDevZero}},
      // An icon is never read by earlier versions, so no device link here: a replacement
      // written through a link to a device would land in /dev.
      {"icon", IconFile(256), {Fifo, LinkToFifo, Folder}},
  };
  const char* const oddNames[] = {"FIFO", "link to a FIFO", "link to /dev/zero", "folder"};
  const QString elsewhere = Scratch() + "/fifo";
  ASSERT_EQ(mkfifo(QFile::encodeName(elsewhere).constData(), 0600), 0);

  for (const Case& c : cases) {
    for (const Odd odd : c.odds) {
      SCOPED_TRACE(std::string(c.place) + " is a " + oddNames[odd]);
      ASSERT_TRUE(QDir(DataFolder()).removeRecursively());
      ASSERT_TRUE(QDir().mkpath(QFileInfo(c.path).path()));
      const QByteArray path = QFile::encodeName(c.path);
      switch (odd) {
        case Fifo: ASSERT_EQ(mkfifo(path.constData(), 0600), 0); break;
        case LinkToFifo:
          ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), path.constData()), 0);
          break;
        case LinkToDevZero: ASSERT_EQ(symlink("/dev/zero", path.constData()), 0); break;
        case Folder: ASSERT_TRUE(QDir().mkpath(c.path)); break;
      }
      struct stat before {};
      ASSERT_EQ(lstat(path.constData(), &before), 0);

      const bool storeIsOdd = c.path == StoreFile();
      EXPECT_EQ(RunInChild(
                    [&] {
                      Start();
                      const bool stored = ReadStringValue(HKEY_CLASSES_ROOT, ".atg").has_value();
                      const bool entry = QFileInfo(DesktopEntry()).isFile();
                      const bool entryWanted = !storeIsOdd && c.path != DesktopEntry();
                      return stored == !storeIsOdd && entry == entryWanted ? 0 : 1;
                    },
                    std::chrono::seconds(10)),
                "exit 0");
      struct stat after {};
      ASSERT_EQ(lstat(path.constData(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
      EXPECT_EQ(after.st_mode, before.st_mode);
    }
  }
  struct stat devZero {};
  ASSERT_EQ(stat("/dev/zero", &devZero), 0);
  EXPECT_TRUE(S_ISCHR(devZero.st_mode));
}

class FileAssociationToolsTest : public FileAssociationSandbox {
 protected:
  // A stand-in for the tool: it makes the cache the real one makes and records its arguments.
  void InstallFakeTool(const QString& name, const QString& cacheFile) {
    QFile script(ToolsFolder() + '/' + name);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QString("#!/bin/sh\n"
                         ": > \"$1/%1\"\n"
                         "printf '%s\\n' \"$@\" > \"$0.part\" && /bin/mv \"$0.part\" \"$0.args\"\n")
                     .arg(cacheFile)
                     .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  }

  // Waits for the detached tool to finish and gives its arguments.
  QString ArgumentsOf(const QString& name) {
    const QString file = ToolsFolder() + '/' + name + ".args";
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 10000)) return "<not run>";
    const QString arguments = QString::fromUtf8(ReadFile(file));
    QFile::remove(file);
    return arguments;
  }

  DesktopFileType type_{
      "gravik", "Gravik", "atg", "text/x-atg", "ATG grammar", "\"/usr/bin/gravik\" %f",
      true,     {},       {}};
};

TEST_F(FileAssociationToolsTest, AbsentToolsAreSkipped) {
  EXPECT_EQ(InstallDesktopFileType(type_), QStringList());
  EXPECT_TRUE(QFileInfo::exists(DataFolder() + "/mime/packages/gravik-atg.xml"));
  EXPECT_TRUE(QFileInfo::exists(DataFolder() + "/applications/gravik.desktop"));
}

TEST_F(FileAssociationToolsTest, ToolsRunOnlyWhenTheirInputChangedOrTheirCacheIsMissing) {
  InstallFakeTool("update-mime-database", "mime.cache");
  InstallFakeTool("update-desktop-database", "mimeinfo.cache");
  const QStringList both{"update-mime-database", "update-desktop-database"};

  EXPECT_EQ(InstallDesktopFileType(type_), both);
  EXPECT_EQ(ArgumentsOf("update-mime-database"), DataFolder() + "/mime\n");
  EXPECT_EQ(ArgumentsOf("update-desktop-database"), DataFolder() + "/applications\n");

  EXPECT_EQ(InstallDesktopFileType(type_), QStringList()) << "nothing changed";

  type_.exec = "\"/opt/gravik\" %f";
  EXPECT_EQ(InstallDesktopFileType(type_), QStringList{"update-desktop-database"});
  EXPECT_EQ(ArgumentsOf("update-desktop-database"), DataFolder() + "/applications\n");

  ASSERT_TRUE(QFile::remove(DataFolder() + "/mime/mime.cache"));
  EXPECT_EQ(InstallDesktopFileType(type_), QStringList{"update-mime-database"});
  EXPECT_EQ(ArgumentsOf("update-mime-database"), DataFolder() + "/mime\n");
}

}  // namespace
}  // namespace platform::test
