#pragma once
// What a document's Serialize works on: the open file, its path, and the direction. Reading
// and writing go straight to the file; a failure throws FileException, which the document
// machinery reports and which fails the open or save as a whole.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class Archive {
 public:
  enum class Mode { Load, Store };

  Archive(QFileDevice& file, QString path, Mode mode)
      : file_(file), path_(std::move(path)), mode_(mode) {}

  bool IsLoading() const { return mode_ == Mode::Load; }
  bool IsStoring() const { return mode_ == Mode::Store; }
  QFileDevice& File() const { return file_; }
  const QString& Path() const { return path_; }

  // The whole file from its start.
  QByteArray ReadAll() const;
  void Write(const QByteArray& bytes) const;

  // Runs `action` once the stored file has safely replaced the old one, never after a failed
  // save: what counts as stored (the saved point of the undo history) must be true on disk.
  void AfterCommit(std::function<void()> action) { afterCommit_.push_back(std::move(action)); }
  void Committed() const {
    for (const auto& action : afterCommit_) action();
  }

 private:
  QFileDevice& file_;
  QString path_;
  Mode mode_;
  std::vector<std::function<void()>> afterCommit_;
};

}  // namespace platform
