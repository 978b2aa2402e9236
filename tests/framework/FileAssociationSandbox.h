#pragma once
// A private home, data folder and PATH for the association tests, so that the classes-root
// store and the desktop files land in a temporary folder and only fake desktop tools can run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/FileAssociation.h"
#include "framework/Registry.h"

namespace platform::test {

// Sets an environment variable for its lifetime and then puts back what was there.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const QString& value)
      : name_(name),
        saved_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
    qputenv(name, QFile::encodeName(value));
  }
  ~EnvironmentOverride() {
    if (saved_)
      qputenv(name_, *saved_);
    else
      qunsetenv(name_);
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> saved_;
};

struct KeyAndValue {
  std::string key;
  std::string value;
};

// The three keys the editor writes for ".atg" when its program is programPath.
inline std::vector<KeyAndValue> AtgAssociation(const std::string& programPath) {
  const std::string type = FileTypeName(".atg");
  return {
      {".atg", type},
      {type + "\\DefaultIcon", DefaultIconValue(programPath, 128)},
      {type + "\\shell\\open\\command", OpenCommandValue(programPath, ProgramFolder(programPath))}};
}

// Writes each key's default value the way the editor does: a key that cannot be created is
// passed over, the result of setting the value is not looked at.
inline void WriteDefaultValues(const std::vector<KeyAndValue>& keys) {
  for (const KeyAndValue& entry : keys) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, entry.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
      continue;
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(entry.value.c_str()),
                   static_cast<DWORD>(entry.value.size() + 1));
    RegCloseKey(key);
  }
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileAssociationSandbox : public ::testing::Test {
 protected:
  FileAssociationSandbox() {
    QDir().mkpath(home_);
    QDir().mkpath(tools_);
  }

  QString Home() const { return home_; }
  QString DataFolder() const { return data_; }
  QString ToolsFolder() const { return tools_; }
  QString Scratch() const { return root_.path(); }

 private:
  QTemporaryDir root_;
  QString home_ = root_.path() + "/home";
  QString data_ = root_.path() + "/data";
  QString tools_ = root_.path() + "/bin";
  EnvironmentOverride homeOverride_{"HOME", home_};
  EnvironmentOverride dataOverride_{"XDG_DATA_HOME", data_};
  EnvironmentOverride pathOverride_{"PATH", tools_};
};

}  // namespace platform::test
