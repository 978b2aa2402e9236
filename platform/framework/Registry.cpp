/*
 * Provides a small set of registry calls shaped like the Windows API, stored in a file under the
 * user data folder, with HKEY_CLASSES_ROOT as the only root. A handle is the address of a
 * RegistryKey owned by the handle table. It holds a path and the rights asked for, never the key's
 * contents. Every call takes the one mutex and loads the whole store. When a call changes
 * anything, it saves the tree whole before returning. So a key deleted after a handle to it was
 * opened shows up as ERROR_KEY_DELETED on that handle's next use.
 */
#include "Registry.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "RegistryStore.h"
#include "UserDataFolder.h"

namespace platform {

// What a handle stands for: a key's path and the rights it was opened with.
struct RegistryKey {
  RegistryKey(RegistryKeyPath path, REGSAM access) : path(std::move(path)), access(access) {}

  RegistryKeyPath path;
  REGSAM access;
};

namespace {

// The root handle has an empty path and every right. It is never in the handle table, so closing
// it does nothing.
RegistryKey classesRoot({}, KEY_ALL_ACCESS);

// One lock over the handle table and the file: a read-change-write of the store is one step.
std::mutex& StoreMutex() {
  static std::mutex mutex;
  return mutex;
}

// Keyed by the same pointer the handle is, so a handle is its own lookup key and erasing it frees
// the RegistryKey.
std::unordered_map<HKEY, std::unique_ptr<RegistryKey>>& OpenHandles() {
  static std::unordered_map<HKEY, std::unique_ptr<RegistryKey>> handles;
  return handles;
}

// A handle not in the table, such as one already closed, gives nullptr, which callers turn into
// ERROR_INVALID_HANDLE.
const RegistryKey* Resolve(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return &classesRoot;
  const auto found = OpenHandles().find(key);
  return found != OpenHandles().end() ? found->second.get() : nullptr;
}

bool HasControlCharacter(std::string_view name) {
  // The unsigned cast keeps bytes of 0x80 and above, as in UTF-8 names, from counting as control
  // characters.
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The names of a backslash-separated key name; nothing when a part is empty or holds a
// control character (the store file is line-based).
std::optional<RegistryKeyPath> SplitKeyName(const char* keyName) {
  RegistryKeyPath names;
  // A null or empty name gives an empty path, meaning the base key itself.
  if (keyName == nullptr || *keyName == '\0') return names;
  std::string_view rest(keyName);
  for (;;) {
    const std::size_t end = std::min(rest.find('\\'), rest.size());
    const std::string_view name = rest.substr(0, end);
    // "A\\B" gives {"A","B"}. "A\\" fails because the text after its last backslash is an empty
    // name, and "\\A" and "A\\\\B" fail the same way.
    if (name.empty() || HasControlCharacter(name)) return std::nullopt;
    names.emplace_back(name);
    if (end == rest.size()) return names;
    rest.remove_prefix(end + 1);
  }
}

// Only these two rights make OpenKey save the store when an existing key is opened.
bool AsksToWrite(REGSAM access) { return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }

LONG OpenKey(HKEY key, const char* subKey, REGSAM access, bool mayCreate, HKEY* result,
             DWORD* disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  const std::lock_guard lock(StoreMutex());
  const RegistryKey* const base = Resolve(key);
  if (base == nullptr) return ERROR_INVALID_HANDLE;
  std::optional<RegistryKeyPath> names = SplitKeyName(subKey);
  if (!names) return ERROR_BAD_PATHNAME;
  RegistryKeyPath path = base->path;
  path.insert(path.end(), names->begin(), names->end());

  const QString file = ClassesRootStoreFile();
  std::optional<RegistryTree> tree = LoadRegistryFile(file);
  // A store that cannot be loaded is reported as ERROR_ACCESS_DENIED, and so are the failed saves
  // below.
  if (!tree) return ERROR_ACCESS_DENIED;
  const bool existed = tree->Find(path) != nullptr;
  if (!existed) {
    // RegOpenKeyExA passes mayCreate false, so a missing key ends here for it.
    if (!mayCreate) return ERROR_FILE_NOT_FOUND;
    // Creating a key needs KEY_CREATE_SUB_KEY on the base handle; the rights asked for the new key
    // do not count.
    if ((base->access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
    tree->Create(path);
  }
  // Asking for write rights proves the store writable now, as Windows checks the rights when
  // a key is opened, not when it is first written.
  if ((!existed || AsksToWrite(access)) && !SaveRegistryFile(file, *tree))
    return ERROR_ACCESS_DENIED;

  // The handle table takes ownership of the new key, and the caller holds the raw pointer until
  // RegCloseKey.
  auto handle = std::make_unique<RegistryKey>(std::move(path), access);
  *result = handle.get();
  OpenHandles().emplace(handle.get(), std::move(handle));
  if (disposition != nullptr)
    *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

}  // namespace

const HKEY HKEY_CLASSES_ROOT = &classesRoot;

LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* /*keyClass*/,
                     DWORD options, REGSAM access, const SECURITY_ATTRIBUTES* /*security*/,
                     HKEY* result, DWORD* disposition) {
  // Only a zero reserved argument and the non-volatile option are accepted. The class and security
  // arguments are ignored.
  if (reserved != 0 || options != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  return OpenKey(key, subKey, access, true, result, disposition);
}

LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result) {
  if (options != 0) return ERROR_INVALID_PARAMETER;
  return OpenKey(key, subKey, access, false, result, nullptr);
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
  // A null value name selects the key's default value, which is stored under the empty name.
  const std::string name = valueName != nullptr ? valueName : "";
  if (reserved != 0 || (data == nullptr && size != 0) || HasControlCharacter(name))
    return ERROR_INVALID_PARAMETER;
  const std::lock_guard lock(StoreMutex());
  const RegistryKey* const handle = Resolve(key);
  if (handle == nullptr) return ERROR_INVALID_HANDLE;
  if ((handle->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;

  const QString file = ClassesRootStoreFile();
  std::optional<RegistryTree> tree = LoadRegistryFile(file);
  if (!tree) return ERROR_ACCESS_DENIED;
  RegistryValues* const values = tree->Find(handle->path);
  if (values == nullptr) return ERROR_KEY_DELETED;
  (*values)[name] = RegistryValue{type, std::string(reinterpret_cast<const char*>(data), size)};
  return SaveRegistryFile(file, *tree) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
  if (reserved != nullptr || (data != nullptr && size == nullptr)) return ERROR_INVALID_PARAMETER;
  const std::lock_guard lock(StoreMutex());
  const RegistryKey* const handle = Resolve(key);
  if (handle == nullptr) return ERROR_INVALID_HANDLE;
  if ((handle->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;

  std::optional<RegistryTree> tree = LoadRegistryFile(ClassesRootStoreFile());
  if (!tree) return ERROR_ACCESS_DENIED;
  const RegistryValues* const values = tree->Find(handle->path);
  if (values == nullptr) return ERROR_KEY_DELETED;
  const auto found = values->find(valueName != nullptr ? valueName : "");
  if (found == values->end()) return ERROR_FILE_NOT_FOUND;
  const RegistryValue& value = found->second;

  if (type != nullptr) *type = value.type;
  // With no size pointer only the type is reported. Otherwise *size always becomes the value's
  // length, and fits is taken before it is overwritten. With data null this is the size query.
  // With a short buffer, say 4 for a 6-byte value, *size becomes 6 and ERROR_MORE_DATA returns
  // with nothing copied.
  if (size == nullptr) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(value.bytes.size());
  const bool fits = *size >= needed;
  *size = needed;
  if (data == nullptr) return ERROR_SUCCESS;
  if (!fits) return ERROR_MORE_DATA;
  std::copy(value.bytes.begin(), value.bytes.end(), data);
  return ERROR_SUCCESS;
}

LONG RegDeleteKeyA(HKEY key, const char* subKey) {
  const std::lock_guard lock(StoreMutex());
  const RegistryKey* const base = Resolve(key);
  if (base == nullptr) return ERROR_INVALID_HANDLE;
  const std::optional<RegistryKeyPath> names = SplitKeyName(subKey);
  // An empty sub-key name is refused, so this call never deletes the base key or the root.
  if (!names || names->empty()) return ERROR_BAD_PATHNAME;
  RegistryKeyPath path = base->path;
  path.insert(path.end(), names->begin(), names->end());

  const QString file = ClassesRootStoreFile();
  std::optional<RegistryTree> tree = LoadRegistryFile(file);
  if (!tree) return ERROR_ACCESS_DENIED;
  if (tree->Find(path) == nullptr) return ERROR_FILE_NOT_FOUND;
  if (!tree->Erase(path) || !SaveRegistryFile(file, *tree)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
  const std::lock_guard lock(StoreMutex());
  // A second close of the same handle finds nothing and returns ERROR_INVALID_HANDLE.
  return OpenHandles().erase(key) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::optional<std::string> ReadStringValue(HKEY key, const char* subKey, const char* valueName) {
  HKEY opened = nullptr;
  if (RegOpenKeyExA(key, subKey, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::string bytes;
  // The first call learns the size and the second reads the value. The lock is released between
  // them, so a value that grew in between gives ERROR_MORE_DATA and the result is nothing.
  LONG status = RegQueryValueExA(opened, valueName, nullptr, &type, nullptr, &size);
  if (status == ERROR_SUCCESS) {
    bytes.resize(size);
    status = RegQueryValueExA(opened, valueName, nullptr, &type,
                              reinterpret_cast<BYTE*>(bytes.data()), &size);
  }
  // The handle is closed on every path, before the status is checked.
  RegCloseKey(opened);
  if (status != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  // The result is cut at the first NUL, or at size when there is none. A 4-byte value "abc" plus
  // its NUL gives "abc".
  return bytes.substr(0, std::min(bytes.find('\0'), std::size_t{size}));
}

QString ClassesRootStoreFile() {
  return UserDataFolder() + QStringLiteral("/gravik/classes-root.reg");
}

}  // namespace platform
