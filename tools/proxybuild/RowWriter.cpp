#include "RowWriter.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The base name is copied in as plain text, never used as a format, so any
// "%" it holds is written unchanged.
std::string FillBaseName(std::string_view row, std::string_view baseName) {
  constexpr std::string_view placeholder = "%s";
  std::string filled;
  std::size_t done = 0;
  for (std::size_t at = row.find(placeholder); at != std::string_view::npos;
       at = row.find(placeholder, done)) {
    filled.append(row.substr(done, at - done));
    filled.append(baseName);
    done = at + placeholder.size();
  }
  filled.append(row.substr(done));
  return filled;
}

// Every line feed becomes CR LF, as a Windows text-mode stream would write it.
void AppendWithCrLf(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

// A regular file of that name that we may not write: replacing it by rename
// would slip past its protection.
bool IsUnwritableFile(const char* fileName) {
  struct stat status;
  return lstat(fileName, &status) == 0 && S_ISREG(status.st_mode) && access(fileName, W_OK) != 0;
}

// Creates a new, empty file beside `fileName` and returns its descriptor, or
// -1. O_EXCL never opens an existing file or follows a link at the new name;
// another file already there only makes us try the next name. The mode is
// the one a file created under `fileName` would get (umask, default ACL).
int CreateNewFileBeside(const char* fileName, std::string& newName) {
  constexpr int kNameAttempts = 100;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    newName =
        std::string(fileName) + ".new" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

WriteResult WriteRows(const char* fileName, std::span<const std::string_view> rows,
                      std::string_view baseName) {
  std::string contents;
  for (std::string_view row : rows) AppendWithCrLf(contents, FillBaseName(row, baseName));

  if (IsUnwritableFile(fileName)) return WriteResult::kNotCreated;
  std::string newName;
  const int fd = CreateNewFileBeside(fileName, newName);
  if (fd < 0) return WriteResult::kNotCreated;

  // A full disk may show at any of these steps; close runs whatever happened.
  const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    unlink(newName.c_str());
    return WriteResult::kNotWritten;
  }
  // Fails where the name is taken by a directory or by a file in a sticky
  // folder that is not ours.
  if (std::rename(newName.c_str(), fileName) != 0) {
    unlink(newName.c_str());
    return WriteResult::kNotCreated;
  }
  return WriteResult::kWritten;
}
