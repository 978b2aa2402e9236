#pragma once
// The classes root of the registry, kept in a file under the user's data folder, with the
// registry calls the program makes. Keys form a tree below HKEY_CLASSES_ROOT; their names are
// separated by backslashes ("atgfile\\shell\\open\\command") and, as on Windows, compared
// without regard to ASCII case but kept as first written. A key holds named values; the value
// whose name is NULL or empty is the key's default value. Key and value names may not hold
// control characters (bytes below 0x20); values may hold any bytes.
//
// Every call reads the store file afresh and every change is written back at once (atomically,
// through a temporary file), so a handle stands for a key's path, two programs see each
// other's changes, and a store that cannot be written makes the writing call fail with an
// error code, not an exception. A store file that is not a regular file (a FIFO, a device, a
// folder) or is too large is neither read nor written: every call then fails with
// ERROR_ACCESS_DENIED, so the program skips its keys as it skips keys it may not write. What
// the store does not model: class names, volatile keys, security descriptors, and access
// rights beyond the query/write distinction.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = std::uint8_t;
using REGSAM = DWORD;

struct RegistryKey;
using HKEY = RegistryKey*;

// Opaque: the store has no security descriptors, so only NULL is ever passed.
struct SECURITY_ATTRIBUTES;

// The one predefined root; it is always open, and closing it does nothing.
extern const HKEY HKEY_CLASSES_ROOT;

// Results.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;  // no such key or value
inline constexpr LONG ERROR_ACCESS_DENIED = 5;   // the store cannot be written, or the handle
                                                 // lacks the right
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;  // an empty or unusable key name part
inline constexpr LONG ERROR_MORE_DATA = 234;     // the caller's buffer is too small
inline constexpr LONG ERROR_KEY_DELETED = 1018;  // the handle's key vanished from the store

// Value types; the store keeps the bytes of any type as given.
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

// Access rights. Any right that changes a key needs a writable store.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Options: only non-volatile keys exist.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;

// Dispositions of RegCreateKeyExA.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Creates the key subKey below key, with every missing key on the way, or opens it when it
// exists, and returns a new handle in *result. A NULL or empty subKey opens key itself.
// reserved must be 0 and options REG_OPTION_NON_VOLATILE; keyClass and security are not kept.
// Fails with ERROR_ACCESS_DENIED, and creates nothing, when a key has to be created or write
// rights are asked for and the store cannot be written. disposition may be NULL.
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                     REGSAM access, const SECURITY_ATTRIBUTES* security, HKEY* result,
                     DWORD* disposition);

// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Sets (or replaces) the value valueName of the key to size bytes at data, of the given type.
// For REG_SZ the size counts the terminating NUL; the bytes are kept exactly as given.
LONG RegSetValueExA(HKEY key, const char* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// Reads the value valueName: its type into *type (may be NULL) and its bytes into data, whose
// size *size gives and which then receives the stored size. With data NULL only the size is
// returned; when the buffer is too small, ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);

// Deletes the key subKey below key with its values; ERROR_FILE_NOT_FOUND when it does not
// exist, and, as on Windows, ERROR_ACCESS_DENIED while it has keys below it or when the store
// cannot be written.
LONG RegDeleteKeyA(HKEY key, const char* subKey);
// Closes a handle that RegCreateKeyExA or RegOpenKeyExA returned.
LONG RegCloseKey(HKEY key);

// Read-back in one call: the text of the REG_SZ value valueName (NULL: the default value) of
// the key subKey below key, up to its first NUL; nothing when the key or value is missing or
// the value is not a string.
std::optional<std::string> ReadStringValue(HKEY key, const char* subKey,
                                           const char* valueName = nullptr);

// The store's file: classes-root.reg in the gravik folder of the user's data folder.
QString ClassesRootStoreFile();

}  // namespace platform
