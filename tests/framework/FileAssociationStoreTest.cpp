// The classes-root store: create-or-open, values kept byte for byte in its file, read-back,
// and an unwritable store answering with error codes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include <gtest/gtest.h>

#include "FileAssociationSandbox.h"
#include "framework/Registry.h"

namespace platform::test {
namespace {

// Every helper addresses HKEY_CLASSES_ROOT. The base fixture points XDG_DATA_HOME at a fresh
// temporary folder, so each test starts without a store.
class FileAssociationStoreTest : public FileAssociationSandbox {
 protected:
  // A failed create is recorded as a test failure naming the key, and the test continues with
  // whatever handle the call left.
  static HKEY Create(const char* name, DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, disposition),
              ERROR_SUCCESS)
        << name;
    return key;
  }

  // The size is exactly bytes.size(), so no NUL is added. Callers that want a terminated string
  // put the NUL inside, as in std::string("atgfile\0", 8).
  static LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }

  // The stored type and bytes, read with a buffer of exactly the size the store reports.
  static std::pair<DWORD, std::string> Query(HKEY key, const char* name) {
    // The first call passes no buffer and only learns the size. The second call reads into a
    // buffer of that size.
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    // The buffer is filled with '?', so any byte the store does not write shows up in the
    // comparison.
    std::string bytes(size, '?');
    EXPECT_EQ(
        RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size),
        ERROR_SUCCESS);
    // The second call must report the same size as the first.
    EXPECT_EQ(size, bytes.size());
    return {type, bytes};
  }

  // Any failure to open counts as absent, not only a missing key.
  static bool Exists(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, name, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(FileAssociationStoreTest, CreatesMissingKeysOnTheWayAndOpensExistingOnes) {
  EXPECT_FALSE(Exists("atgfile"));
  DWORD disposition = 0;
  // One call creates the whole path, and the disposition describes its last key.
  HKEY key = Create("atgfile\\shell\\open\\command", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
  for (const char* parent : {"atgfile", "atgfile\\shell", "atgfile\\shell\\open"})
    EXPECT_TRUE(Exists(parent)) << parent;

  // Names compare without regard to case; the first spelling stays.
  key = Create("ATGFILE\\Shell\\OPEN\\command", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  // Reading the file directly shows which spelling was stored, something the case-blind lookups
  // cannot show.
  const QByteArray file = ReadFile(ClassesRootStoreFile());
  EXPECT_TRUE(file.contains("[HKEY_CLASSES_ROOT\\atgfile\\shell\\open\\command]")) << file.data();
  EXPECT_FALSE(file.contains("ATGFILE")) << file.data();

  // A key under an existing one is new, its parent is not.
  key = Create("atgfile\\DefaultIcon", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  RegCloseKey(key);
}

TEST_F(FileAssociationStoreTest, AKeyIsDeletedOnlyWithNothingBelowIt) {
  RegCloseKey(Create("atgfile\\shell\\open"));
  RegCloseKey(Create("atgfile2"));  // sorts right after atgfile, but is not below it
  // The delete is refused while a key lies below. atgfile2 must not count as a child just because
  // its name starts with atgfile.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "atgfile"), ERROR_ACCESS_DENIED);
  // Deleting works from the bottom up, and names are matched regardless of case.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "ATGFILE\\Shell\\open"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "atgfile\\shell"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "atgfile"), ERROR_SUCCESS);
  // A second delete of the same key finds nothing.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, "atgfile"), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(Exists("atgfile"));
  EXPECT_TRUE(Exists("atgfile2"));
  // An empty name means the root itself.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, ""), ERROR_BAD_PATHNAME) << "the root stays";
}

TEST_F(FileAssociationStoreTest, ASecondValueReplacesTheFirst) {
  HKEY key = Create(".atg");
  // The NUL is counted: "oldtypefile" has 11 characters, so the value is 12 bytes.
  ASSERT_EQ(Set(key, nullptr, REG_SZ, std::string("oldtypefile\0", 12)), ERROR_SUCCESS);
  // nullptr and "" both name the default value, so this overwrites the value set just above.
  ASSERT_EQ(Set(key, "", REG_SZ, std::string("atgfile\0", 8)), ERROR_SUCCESS);  // "" is NULL
  RegCloseKey(key);

  key = Create(".atg");
  EXPECT_EQ(Query(key, nullptr), std::make_pair(REG_SZ, std::string("atgfile\0", 8)));
  RegCloseKey(key);
  // ReadStringValue returns the text without its trailing NUL.
  EXPECT_EQ(ReadStringValue(HKEY_CLASSES_ROOT, ".atg"), "atgfile");
}

TEST_F(FileAssociationStoreTest, ValuesComeBackByteForByte) {
  struct Case {
    const char* name;
    DWORD type;
    std::string bytes;
  };
  // Names with quotes, backslashes, brackets and "@" test how the file escapes value names. "@"
  // must stay a named value, which the default-value check at the end confirms.
  const Case cases[] = {
      {"plain", REG_SZ, std::string("atgfile\0", 8)},
      {"quotes and backslashes", REG_SZ, std::string("\"C:\\a b\\\" \\\\\0", 13)},
      {"without its NUL", REG_SZ, "abc"},
      {"NUL inside", REG_SZ, std::string("a\0b\0", 4)},
      {"line break", REG_SZ, std::string("one\ntwo\r\0", 9)},
      {"8-bit bytes", REG_SZ, std::string("\xCF\xF0\xE8\0", 4)},
      {"empty string", REG_SZ, std::string("\0", 1)},
      {"no bytes", REG_SZ, ""},
      {"number", REG_DWORD, std::string("\x01\x00\x00\x80", 4)},
      {"binary", REG_BINARY, std::string("\x00\xFF\x7F", 3)},
      {"say \"hi\" \\ [x]", REG_SZ, std::string("named\0", 6)},
      {"@", REG_SZ, std::string("not the default value\0", 22)},
  };
  HKEY key = Create("values");
  // ASSERT stops at the first failing set, so the reads below never run against a partly filled
  // key.
  for (const Case& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.bytes), ERROR_SUCCESS) << c.name;
  RegCloseKey(key);

  // Every call reads the file again, so this reads what the file kept.
  key = Create("values");
  for (const Case& c : cases)
    EXPECT_EQ(Query(key, c.name), std::make_pair(c.type, c.bytes)) << c.name;
  DWORD size = 0;
  // Even with no type or data pointer, the call still reports whether the value exists.
  EXPECT_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND)
      << "the default value was never set";
  RegCloseKey(key);
}

TEST_F(FileAssociationStoreTest, TheFileIsARegistryExport) {
  // Only default values are written, yet each parent key gets its own section. The icon index 128
  // appears as -128, and the program path is quoted, with its inner quotes written as
  // backslash-quote.
  WriteDefaultValues(AtgAssociation("/opt/my apps/gravik"));
  EXPECT_EQ(ReadFile(DataFolder() + "/gravik/classes-root.reg").toStdString(),
            "REGEDIT4\n"
            "\n[HKEY_CLASSES_ROOT]\n"
            "\n[HKEY_CLASSES_ROOT\\.atg]\n"
            "@=\"atgfile\"\n"
            "\n[HKEY_CLASSES_ROOT\\atgfile]\n"
            "\n[HKEY_CLASSES_ROOT\\atgfile\\DefaultIcon]\n"
            "@=\"\\\"/opt/my apps/gravik\\\",-128\"\n"
            "\n[HKEY_CLASSES_ROOT\\atgfile\\shell]\n"
            "\n[HKEY_CLASSES_ROOT\\atgfile\\shell\\open]\n"
            "\n[HKEY_CLASSES_ROOT\\atgfile\\shell\\open\\command]\n"
            "@=\"\\\"/opt/my apps/gravik\\\"  \\\"%1\\\" \\\"/opt/my apps\\\"\"\n");
}

TEST_F(FileAssociationStoreTest, ReadsAFileWrittenByHandWithWindowsLineEnds) {
  QDir().mkpath(DataFolder() + "/gravik");
  QFile file(ClassesRootStoreFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file mixes CRLF line ends, a comment, a bad hex digit, a line that is no entry, and a
  // section under another root.
  file.write(
      "REGEDIT4\r\n\r\n"
      "; a comment line nobody reads\r\n"
      "[HKEY_CLASSES_ROOT\\.atg]\r\n"
      "@=\"atgfile\"\r\n"
      "\"Content Type\"=\"text/x-atg\"\r\n"
      "\"bytes\"=hex(3):0A,ff,00\r\n"
      "\"broken\"=hex(3):0g\r\n"
      "garbage\r\n"
      "[HKEY_CURRENT_USER\\Software]\r\n"
      "@=\"another root\"\r\n");
  file.close();

  HKEY key = nullptr;
  // The key is opened as ".ATG" although the file spells it ".atg".
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".ATG", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, nullptr), std::make_pair(REG_SZ, std::string("atgfile\0", 8)));
  EXPECT_EQ(Query(key, "content type"), std::make_pair(REG_SZ, std::string("text/x-atg\0", 11)));
  // hex(3) is read back as REG_BINARY, type 3, with digits accepted in either case.
  EXPECT_EQ(Query(key, "bytes"), std::make_pair(REG_BINARY, std::string("\x0A\xFF\x00", 3)));
  DWORD size = 0;
  // The value with the bad hex digit is dropped as a whole.
  EXPECT_EQ(RegQueryValueExA(key, "broken", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // Keys under another root do not enter the classes root.
  EXPECT_FALSE(Exists("Software"));
}

TEST_F(FileAssociationStoreTest, QueryReportsSizesAsTheRegistryDoes) {
  HKEY key = Create(".atg");
  ASSERT_EQ(Set(key, nullptr, REG_SZ, std::string("atgfile\0", 8)), ERROR_SUCCESS);

  // This is a 3-byte buffer for an 8-byte value.
  DWORD size = 3;
  char buffer[16] = "untouched";
  EXPECT_EQ(
      RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
      ERROR_MORE_DATA);
  // On ERROR_MORE_DATA, size becomes the 8 bytes needed and the buffer is left unwritten.
  EXPECT_EQ(size, 8u);
  EXPECT_STREQ(buffer, "untouched");
  // A buffer passed without a size pointer is refused.
  EXPECT_EQ(
      RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
      ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // A missing key and a missing value both give nullopt, not an empty string.
  EXPECT_EQ(ReadStringValue(HKEY_CLASSES_ROOT, "no such key"), std::nullopt);
  EXPECT_EQ(ReadStringValue(HKEY_CLASSES_ROOT, ".atg", "no such value"), std::nullopt);
}

TEST_F(FileAssociationStoreTest, HandlesAndNamesAreChecked) {
  HKEY key = Create("atgfile");
  HKEY child = nullptr;
  DWORD disposition = 0;
  // A handle works as the base of a relative name, as the root does.
  ASSERT_EQ(RegCreateKeyExA(key, "DefaultIcon", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &child, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_TRUE(Exists("atgfile\\DefaultIcon"));
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle no longer works for closing or setting.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(Set(key, nullptr, REG_SZ, std::string("x\0", 2)), ERROR_INVALID_HANDLE);
  // Closing the predefined root succeeds, and the root stays usable for the calls that follow.
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), ERROR_SUCCESS);

  HKEY readOnly = nullptr;
  // A KEY_READ handle makes both setting values and creating subkeys fail.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "atgfile", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(Set(readOnly, nullptr, REG_SZ, std::string("x\0", 2)), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(readOnly, "new", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  EXPECT_FALSE(Exists("atgfile\\new"));

  // A leading, trailing or doubled backslash leaves an empty name part, and a line break in a name
  // is rejected too.
  for (const char* badName : {"\\atgfile", "atgfile\\", "atgfile\\\\shell", "line\nbreak"}) {
    EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, badName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &child, nullptr),
              ERROR_BAD_PATHNAME)
        << badName;
  }
}

// XDG_DATA_HOME below a regular file: the store's folder cannot be made, whoever runs the test.
TEST_F(FileAssociationStoreTest, AStoreThatCannotBeWrittenAnswersWithErrorCodes) {
  // Creates an empty regular file to serve as the blocker.
  QFile blocker(Scratch() + "/blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // This override ends with the test body, before the fixture's own XDG_DATA_HOME override is
  // restored.
  const EnvironmentOverride blocked("XDG_DATA_HOME", blocker.fileName() + "/data");

  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, ".atg", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  // Opening fails as not found, since there is no store to read.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".atg", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(Set(HKEY_CLASSES_ROOT, "value", REG_SZ, std::string("x\0", 2)), ERROR_ACCESS_DENIED);

  // The editor's whole start-up road: nothing thrown, nothing shown, nothing written.
  EXPECT_NO_THROW({
    WriteDefaultValues(AtgAssociation("/opt/my apps/gravik"));
    ApplyClassesRootToDesktop(".atg", "Gravik", "ATG grammar", {}, {});
  });
  // No top-level widget exists, so no message box was left open.
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_EQ(ReadStringValue(HKEY_CLASSES_ROOT, ".atg"), std::nullopt);
  // The blocker is still a regular file, so no folder took its place.
  EXPECT_TRUE(QFileInfo(blocker.fileName()).isFile());
}

// A store far larger than any the program writes is not read into memory, and not replaced.
TEST_F(FileAssociationStoreTest, AnOversizedStoreIsSkippedAndKept) {
  // The store starts with a valid entry for .atg, so only its size can make it unreadable.
  QDir().mkpath(DataFolder() + "/gravik");
  QFile file(ClassesRootStoreFile());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.atg]\n@=\"atgfile\"\n");
  // 64 << 20 is 67,108,864 bytes.
  ASSERT_TRUE(file.resize(64 << 20));
  file.close();

  HKEY key = nullptr;
  // Both reading and creating refuse the oversized store with ERROR_ACCESS_DENIED.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ".atg", 0, KEY_READ, &key), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "atgfile", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  // The unchanged size shows the create did not rewrite the file.
  EXPECT_EQ(QFileInfo(ClassesRootStoreFile()).size(), 64 << 20);
}

}  // namespace
}  // namespace platform::test
