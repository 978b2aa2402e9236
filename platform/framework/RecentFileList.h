#pragma once
// The recent-file list: the last documents opened or saved, newest first, kept in the
// profile's "Recent File List" section as File1..FileN.

#include <QString>
#include <QStringList>

#include "Profile.h"

namespace platform {

class RecentFileList {
 public:
  RecentFileList(const Profile& profile, int size) : profile_(profile), size_(size) {}

  void ReadList();
  void WriteList() const;

  // Puts the path at the front, dropping an older entry for the same file.
  void Add(const QString& path);
  void Remove(int index);

  int Size() const { return size_; }
  const QStringList& Paths() const { return paths_; }
  // The menu caption of an entry: "&1 path".
  QString MenuText(int index) const;

 private:
  static constexpr const char* Section = "Recent File List";

  Profile profile_;
  int size_;
  QStringList paths_;
};

}  // namespace platform
