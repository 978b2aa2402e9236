#pragma once
// What a document's Serialize works on: the path and the direction, and for loading the open
// file. Loading reads straight from the file; storing collects the bytes, which the save then
// puts in the file's place as a whole. A failure throws FileException, which the document
// machinery reports and which fails the open or save as a whole.

#include <QByteArray>
#include <QString>
#include <functional>
#include <limits>
#include <vector>

namespace platform {

class Archive {
 public:
  enum class Mode { Load, Store };

  // A loading archive over a file open for reading.
  Archive(int fd, QString path) : fd_(fd), path_(std::move(path)), mode_(Mode::Load) {}
  // A storing archive.
  explicit Archive(QString path) : path_(std::move(path)), mode_(Mode::Store) {}

  bool IsLoading() const { return mode_ == Mode::Load; }
  bool IsStoring() const { return mode_ == Mode::Store; }
  const QString& Path() const { return path_; }

  // The whole file from its start. A file of more than maxSize bytes is refused before
  // anything is read (FileErrorCause::TooLarge).
  QByteArray ReadAll(qint64 maxSize = std::numeric_limits<qint64>::max()) const;
  // What the loaded data lost or changed against the file, for the person who opened it; the
  // document shows it once the open has succeeded.
  void SetLoadNotice(QString notice) { loadNotice_ = std::move(notice); }
  const QString& LoadNotice() const { return loadNotice_; }

  void Write(const QByteArray& bytes) { stored_.append(bytes); }
  const QByteArray& StoredBytes() const { return stored_; }

  // Runs `action` once the stored file has safely replaced the old one, never after a failed
  // save: what counts as stored (the saved point of the undo history) must be true on disk.
  void AfterCommit(std::function<void()> action) { afterCommit_.push_back(std::move(action)); }
  void Committed() const {
    for (const auto& action : afterCommit_) action();
  }

 private:
  int fd_ = -1;
  QString path_;
  Mode mode_;
  QString loadNotice_;
  QByteArray stored_;
  std::vector<std::function<void()>> afterCommit_;
};

}  // namespace platform
