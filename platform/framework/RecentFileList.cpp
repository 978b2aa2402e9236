/*
 * Holds the recent-file paths in memory. ReadList and WriteList move them to and from the profile
 * one slot at a time, while Add, Remove and MenuText touch only the in-memory list.
 */
#include "RecentFileList.h"

#include "FileName.h"

namespace platform {
namespace {

QString EntryName(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

void RecentFileList::ReadList() {
  paths_.clear();
  for (int i = 0; i < size_; ++i) {
    const QString path = profile_.GetFileName(Section, EntryName(i));
    // Empty slots are skipped, so gaps close up: with File1 and File3 set, the list holds two
    // paths.
    if (!path.isEmpty()) paths_.append(path);
  }
}

void RecentFileList::WriteList() const {
  for (int i = 0; i < size_; ++i) {
    // Slots past the list's end are removed, so entries left from a longer list do not return on
    // the next read.
    if (i < paths_.size())
      profile_.WriteFileName(Section, EntryName(i), paths_[i]);
    else
      profile_.RemoveEntry(Section, EntryName(i));
  }
}

void RecentFileList::Add(const QString& path) {
  // The absolute form lets a relative name match the entry already stored for the same file.
  const QString full = AbsoluteFileName(path);
  paths_.removeAll(full);
  paths_.prepend(full);
  while (paths_.size() > size_) paths_.removeLast();
}

void RecentFileList::Remove(int index) {
  if (index >= 0 && index < paths_.size()) paths_.removeAt(index);
}

QString RecentFileList::MenuText(int index) const {
  // A "&" in the path would otherwise become a mnemonic.
  QString path = DisplayFileName(paths_.value(index));
  path.replace("&", "&&");
  return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace platform
