/*
 * Converts between a RegistryTree and its REGEDIT4 text. LoadRegistryFile reads the file, at most
 * 1 MiB, line by line. Each section line creates its key and sends the value lines below it there.
 * SaveRegistryFile writes the keys in map order, so each parent comes before its children. A
 * REG_SZ is written as a quoted string when IsPlainString holds, and any other value as hex. Names
 * of keys and values are compared with ASCII letters folded, through the two Less types.
 */
#include "RegistryStore.h"

#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "SmallFiles.h"

namespace platform {
namespace {

constexpr std::string_view kFileHeader = "REGEDIT4";
constexpr std::string_view kRootName = "HKEY_CLASSES_ROOT";
// The store holds a handful of keys; a file far larger is not one the program wrote, and is
// left alone rather than read into memory.
constexpr qint64 kMaxStoreFileSize = 1 << 20;

// Only A–Z are folded, so bytes above 0x7F must match exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// A REG_SZ is written as a quoted string when that string gives back exactly its bytes: one
// terminating NUL, and nothing that would break the line.
bool IsPlainString(const RegistryValue& value) {
  const std::string& bytes = value.bytes;
  // For example, "a\0" is plain. "a\0b\0" is not, because its inner NUL is below 0x20. Empty bytes
  // are not plain, since they have no terminator.
  if (value.type != REG_SZ || bytes.empty() || bytes.back() != '\0') return false;
  return std::none_of(bytes.begin(), bytes.end() - 1,
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Puts a backslash before each backslash and quote, so C:\x becomes "C:\\x". TakeQuoted undoes
// this.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

std::string HexData(const RegistryValue& value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string line = "hex(";
  char type[16];
  // The type is written in lowercase hex without leading zeros. REG_DWORD with bytes 0x01, 0xAB
  // gives "hex(4):01,ab", and no bytes give "hex(4):".
  line.append(type, std::to_chars(type, type + sizeof type, value.type, 16).ptr);
  line += "):";
  for (std::size_t i = 0; i < value.bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value.bytes[i]);
    if (i > 0) line += ',';
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
  }
  return line;
}

std::string SectionLine(const RegistryKeyPath& path) {
  std::string line = "[" + std::string(kRootName);
  for (const std::string& name : path) line += "\\" + name;
  return line + "]";
}

// Reads a quoted string at the front of rest and drops it from rest.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
  // Without a closing quote nothing is returned and rest is left as it was.
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == '"') {
      rest.remove_prefix(i + 1);
      return text;
    }
    // A backslash takes the next character as it is. A backslash in last place is kept as text.
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    text += rest[i];
  }
  return std::nullopt;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = AsciiLower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "hex(type):" and the bytes as two-digit hex numbers separated by commas.
std::optional<RegistryValue> ParseHexData(std::string_view text) {
  constexpr std::string_view kPrefix = "hex(";
  if (!text.starts_with(kPrefix)) return std::nullopt;
  text.remove_prefix(kPrefix.size());
  RegistryValue value;
  const char* const end = text.data() + text.size();
  const auto [typeEnd, error] = std::from_chars(text.data(), end, value.type, 16);
  if (error != std::errc() || !std::string_view(typeEnd, end).starts_with("):"))
    return std::nullopt;
  // Skips the type digits and the "):".
  text.remove_prefix(typeEnd - text.data() + 2);
  while (!text.empty()) {
    if (text.size() < 2) return std::nullopt;
    const int high = HexDigit(text[0]);
    const int low = HexDigit(text[1]);
    if (high < 0 || low < 0) return std::nullopt;
    value.bytes += static_cast<char>(high * 16 + low);
    text.remove_prefix(2);
    // A comma is taken only when a byte follows it, so "01," and "011" both fail.
    if (text.starts_with(',') && text.size() > 1)
      text.remove_prefix(1);
    else if (!text.empty())
      return std::nullopt;
  }
  return value;
}

// "@=..." or "\"name\"=...", with a quoted string or hex data.
bool ParseValueLine(std::string_view line, RegistryValues& values) {
  std::string name;
  // "@" leaves the name empty, which is the default value.
  if (line.starts_with('@')) {
    line.remove_prefix(1);
  } else if (auto quoted = TakeQuoted(line)) {
    name = std::move(*quoted);
  } else {
    return false;
  }
  if (!line.starts_with('=')) return false;
  line.remove_prefix(1);
  std::optional<RegistryValue> value;
  // The quoted form counts only when it fills the rest of the line; anything else must be hex. The
  // NUL added here is the one IsPlainString expects and SaveRegistryFile strips.
  if (auto text = TakeQuoted(line); text && line.empty()) {
    value = RegistryValue{REG_SZ, std::move(*text) + '\0'};
  } else {
    value = ParseHexData(line);
  }
  if (!value) return false;
  // A later line for the same name wins. Names that differ only in case share one entry, which
  // keeps the first spelling.
  values[name] = std::move(*value);
  return true;
}

// The key path of a "[HKEY_CLASSES_ROOT\\a\\b]" line; nothing for another root.
std::optional<RegistryKeyPath> ParseSectionLine(std::string_view line) {
  if (!line.starts_with('[') || !line.ends_with(']')) return std::nullopt;
  line = line.substr(1, line.size() - 2);
  // "[HKEY_CLASSES_ROOT]" alone is the root, the empty path. "[HKEY_CLASSES_ROOTX]" fails below,
  // because X is not a backslash.
  if (!line.starts_with(kRootName)) return std::nullopt;
  line.remove_prefix(kRootName.size());
  RegistryKeyPath path;
  while (!line.empty()) {
    if (line.front() != '\\') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t end = std::min(line.find('\\'), line.size());
    // An empty part, as in a doubled or trailing backslash, makes the whole line unusable.
    if (end == 0) return std::nullopt;
    path.emplace_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return path;
}

}  // namespace

// "Open" and "open" are each not less than the other, so a map treats them as one key.
bool RegistryNameLess::operator()(const std::string& left, const std::string& right) const {
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      [](char a, char b) { return AsciiLower(a) < AsciiLower(b); });
}

bool RegistryKeyPathLess::operator()(const RegistryKeyPath& left,
                                     const RegistryKeyPath& right) const {
  // Paths are compared name by name and a prefix sorts first: {a} < {a,b} < {b}. This ordering is
  // what puts each parent before its children.
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                      RegistryNameLess());
}

// The root key exists from the start.
RegistryTree::RegistryTree() { keys_.try_emplace(RegistryKeyPath()); }

RegistryValues* RegistryTree::Find(const RegistryKeyPath& path) {
  const auto found = keys_.find(path);
  return found != keys_.end() ? &found->second : nullptr;
}

bool RegistryTree::Create(const RegistryKeyPath& path) {
  bool created = false;
  RegistryKeyPath spelled;
  for (const std::string& name : path) {
    spelled.push_back(name);
    const auto [key, inserted] = keys_.try_emplace(spelled);
    // Adopts the spelling already stored, so that later parts extend it. If the tree holds "ATG",
    // Create({"atg","shell"}) makes {"ATG","shell"}.
    spelled = key->first;
    created = created || inserted;
  }
  return created;
}

bool RegistryTree::Erase(const RegistryKeyPath& path) {
  const auto found = keys_.find(path);
  // The root is never erased.
  if (found == keys_.end() || path.empty()) return false;
  // Keys below a key sort right after it, so a child would be the next key.
  const auto next = std::next(found);
  const auto sameName = [](const std::string& left, const std::string& right) {
    return !RegistryNameLess()(left, right) && !RegistryNameLess()(right, left);
  };
  if (next != keys_.end() && next->first.size() > path.size() &&
      std::equal(path.begin(), path.end(), next->first.begin(), sameName))
    return false;
  keys_.erase(found);
  return true;
}

std::optional<RegistryTree> LoadRegistryFile(const QString& path) {
  const SmallFileRead file = ReadSmallFile(path, kMaxStoreFileSize);
  // A missing file is an empty store. A file that is too large, not a regular file, or unreadable
  // yields nothing.
  if (file.status == SmallFileRead::Missing) return RegistryTree();
  if (file.status != SmallFileRead::Read) return std::nullopt;
  RegistryTree tree;
  const QByteArray& contents = file.bytes;
  RegistryValues* section = nullptr;
  // The header and any lines before the first section are skipped, because section is still null.
  for (const QByteArray& rawLine : contents.split('\n')) {
    std::string_view line(rawLine.constData(), rawLine.size());
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      // A section of another root, or one that cannot be read, takes the lines below it.
      const std::optional<RegistryKeyPath> keyPath = ParseSectionLine(line);
      // Create first, then Find: the pointer stays valid while later sections are inserted, since
      // std::map nodes do not move. A repeated section adds to the same key.
      if (keyPath) tree.Create(*keyPath);
      section = keyPath ? tree.Find(*keyPath) : nullptr;
    } else if (section) {
      // A value line that cannot be parsed is dropped.
      ParseValueLine(line, *section);
    }
  }
  return tree;
}

bool SaveRegistryFile(const QString& path, const RegistryTree& tree) {
  std::string text = std::string(kFileHeader) + "\n";
  for (const auto& [keyPath, values] : tree.Keys()) {
    text += "\n" + SectionLine(keyPath) + "\n";
    for (const auto& [name, value] : values) {
      // The empty name is the default value, written as "@".
      text += name.empty() ? std::string("@") : Quoted(name);
      text += '=';
      text += IsPlainString(value)
                  ? Quoted(std::string_view(value.bytes).substr(0, value.bytes.size() - 1))
                  : HexData(value);
      text += '\n';
    }
  }
  // Text larger than LoadRegistryFile would read is not written.
  if (text.size() > std::size_t(kMaxStoreFileSize)) return false;
  switch (WriteFileIfChanged(path, QByteArray::fromStdString(text))) {
    case FileUpdate::Written: return true;
    case FileUpdate::Failed: return false;
    case FileUpdate::Unchanged:
      // Left as it was; whether it could have been written is what the caller asks.
      return ::access(QFile::encodeName(path).constData(), W_OK) == 0 &&
             ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK) ==
                 0;
  }
  return false;
}

}  // namespace platform
