// A file whose whole path is longer than one system call takes (4,096 bytes) opens, saves and is
// saved as, by an absolute name and by a name relative to the working folder.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <vector>

#include "GravikFixture.h"
#include "framework/FileDescriptor.h"
#include "framework/FileName.h"
#include "framework/RecentFileList.h"
#include "resource.h"

namespace gravik_test {
namespace {

using platform::FileDescriptor;

// A chain of folders of 250-byte names below `base`, made and removed one component at a time
// (no call could take their whole path), with files in the deepest one.
class DeepFolders {
 public:
  DeepFolders(const QString& base, int depth) {
    path_.push_back(base);
    folders_.emplace_back(::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY));
    for (int level = 1; level <= depth; ++level) {
      const QByteArray name = "d" + QByteArray::number(level) + QByteArray(240, 'n');
      const int parent = folders_.back().Get();
      EXPECT_EQ(::mkdirat(parent, name.constData(), 0755), 0);
      folders_.emplace_back(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY));
      EXPECT_TRUE(folders_.back().IsOpen());
      names_.push_back(name);
      path_.push_back(path_.back() + '/' + QString::fromLatin1(name));
    }
  }
  // Removes every file in the deepest folder, then the folders.
  ~DeepFolders() {
    for (const QByteArray& file : Files()) ::unlinkat(Deepest(), file.constData(), 0);
    for (size_t level = names_.size(); level > 0; --level)
      ::unlinkat(folders_[level - 1].Get(), names_[level - 1].constData(), AT_REMOVEDIR);
  }
  DeepFolders(const DeepFolders&) = delete;
  DeepFolders& operator=(const DeepFolders&) = delete;

  // The absolute path of the folder at `level` (0: the base).
  const QString& Path(size_t level) const { return path_[level]; }
  const QString& DeepestPath() const { return path_.back(); }
  int Folder(size_t level) const { return folders_[level].Get(); }
  int Deepest() const { return folders_.back().Get(); }

  void WriteFile(const char* name, const QByteArray& bytes) const {
    FileDescriptor file(::openat(Deepest(), name, O_WRONLY | O_CREAT | O_TRUNC, 0644));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(::write(file.Get(), bytes.constData(), bytes.size()), bytes.size());
  }
  QByteArray ReadFile(const char* name) const {
    FileDescriptor file(::openat(Deepest(), name, O_RDONLY));
    QByteArray bytes(1 << 16, '\0');
    const ssize_t size = file.IsOpen() ? ::read(file.Get(), bytes.data(), bytes.size()) : -1;
    return size < 0 ? QByteArray("<missing>") : bytes.left(size);
  }
  std::vector<QByteArray> Files() const {
    std::vector<QByteArray> names;
    const int listed = ::openat(Deepest(), ".", O_RDONLY | O_DIRECTORY);
    DIR* folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!folder && listed >= 0) ::close(listed);
    if (folder) {
      while (const dirent* entry = ::readdir(folder))
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
      ::closedir(folder);
    }
    return names;
  }

 private:
  std::vector<QString> path_;
  std::vector<FileDescriptor> folders_;
  std::vector<QByteArray> names_;
};

// The rest of the scope runs in another working folder.
class InWorkingFolder {
 public:
  explicit InWorkingFolder(int folder) : old_(::open(".", O_RDONLY | O_DIRECTORY)) {
    EXPECT_EQ(::fchdir(folder), 0);
  }
  ~InWorkingFolder() { EXPECT_EQ(::fchdir(old_.Get()), 0); }

 private:
  FileDescriptor old_;
};

using GravikLongPath = GravikTest;

TEST_F(GravikLongPath, AFileBeyondTheLengthOfOneCallOpensAndSaves) {
  DeepFolders deep(sandbox.Path(""), 24);
  deep.WriteFile("g.atg", "grammar\r\n");
  const QString absolute = deep.DeepestPath() + "/g.atg";
  ASSERT_GT(platform::FileNameBytes(absolute).size(), 4096);
  // Half-way down: the working folder and the name below it are each short enough for a call.
  InWorkingFolder working(deep.Folder(12));
  const QString relative = absolute.mid(deep.Path(12).size() + 1);
  ASSERT_LT(platform::FileNameBytes(relative).size(), 4096);

  ASSERT_TRUE(Start());
  for (const QString& opened : {relative, absolute}) {
    SCOPED_TRACE(opened.size() < 4096 ? "relative" : "absolute");
    ASSERT_NE(app->OpenDocumentFile(opened), nullptr);
    EXPECT_EQ(Doc()->GetPathName(), absolute);
    const QByteArray before = deep.ReadFile("g.atg");
    EXPECT_EQ(Text(), QByteArray(before).replace("\r\n", "\n").toStdString());
    Edit()->InsertText("X", 0);
    Frame()->SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(sandbox.messages, std::vector<QString>{});
    EXPECT_EQ(deep.ReadFile("g.atg"), "X" + before);
    EXPECT_FALSE(Doc()->IsModified());
  }
  EXPECT_EQ(deep.ReadFile("g.atg"), "XXgrammar\r\n");

  Edit()->InsertText("Y", 0);
  sandbox.fileDialogPath = deep.DeepestPath() + "/new.atg";
  Frame()->SendCommand(ID_FILE_SAVE_AS);
  EXPECT_EQ(sandbox.messages, std::vector<QString>{});
  EXPECT_EQ(deep.ReadFile("new.atg"), "YXXgrammar\r\n");
  EXPECT_EQ(Doc()->GetPathName(), sandbox.fileDialogPath);
  EXPECT_EQ(deep.Files().size(), 2u) << "no temporary file left";

  // A recent file of such a path that is gone leaves the list, as a short one does.
  ASSERT_EQ(app->GetRecentFileList()->Paths().value(0), sandbox.fileDialogPath);
  ASSERT_EQ(::unlinkat(deep.Deepest(), "new.atg", 0), 0);
  Frame()->SendCommand(ID_FILE_MRU_FILE1);
  EXPECT_FALSE(app->GetRecentFileList()->Paths().contains(sandbox.fileDialogPath));
  Stop();
}

}  // namespace
}  // namespace gravik_test
