#pragma once
// The tree of keys behind the registry calls and its file. The file is a registry export
// ("REGEDIT4", one "[HKEY_CLASSES_ROOT\\path]" section per key, then "@=" or "\"name\"=" lines
// with a quoted string or hex(type): bytes), so a person can read it and Windows could import it.

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Registry.h"

namespace platform {

// Orders names as the registry compares them: ASCII letters without regard to case.
struct RegistryNameLess {
  bool operator()(const std::string& left, const std::string& right) const;
};

struct RegistryKeyPathLess {
  bool operator()(const std::vector<std::string>& left,
                  const std::vector<std::string>& right) const;
};

struct RegistryValue {
  DWORD type = REG_SZ;
  std::string bytes;  // exactly as set, a REG_SZ with its terminating NUL
};

using RegistryKeyPath = std::vector<std::string>;  // names below the root, as first written
using RegistryValues = std::map<std::string, RegistryValue, RegistryNameLess>;  // "" = default

// Every key, parents before children; the root (the empty path) is always there.
class RegistryTree {
 public:
  RegistryTree();

  // The key, or nullptr when it does not exist.
  RegistryValues* Find(const RegistryKeyPath& path);
  // Creates the key and its missing parents; returns whether anything was created. Names
  // already in the tree keep their first spelling.
  bool Create(const RegistryKeyPath& path);
  // Removes a key that has no keys below it; false when it has.
  bool Erase(const RegistryKeyPath& path);

  const std::map<RegistryKeyPath, RegistryValues, RegistryKeyPathLess>& Keys() const {
    return keys_;
  }

 private:
  std::map<RegistryKeyPath, RegistryValues, RegistryKeyPathLess> keys_;
};

// A missing file gives the empty tree; lines that cannot be read are passed over. Nothing when
// the path holds anything but a regular file of at most 1 MiB that can be read (a FIFO, a
// device, a folder, ...): such a store is never read, nor written.
std::optional<RegistryTree> LoadRegistryFile(const QString& path);
// Creates the file's folder when missing and replaces the file only when its text changes;
// true when the file holds the tree and could be written, false when it cannot be written,
// which then keeps its former contents.
bool SaveRegistryFile(const QString& path, const RegistryTree& tree);

}  // namespace platform
