#include "FileAssociation.h"

#include <QCoreApplication>
#include <QFile>
#include <optional>
#include <vector>

#include "Registry.h"

namespace platform {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

QString DecodeName(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A double quote closes a quoted word where the value ends or a blank follows, so a path may
// hold a double quote (which no Windows path can, and so the value has no escape for it).
bool ClosesQuotedWord(std::string_view command, std::size_t at) {
  return command[at] == '"' && (at + 1 == command.size() || IsBlank(command[at + 1]));
}

// The words of a command as the values above write it: quoted or not, separated by blanks.
std::vector<std::string_view> CommandWords(std::string_view command) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < command.size()) {
    if (IsBlank(command[at])) {
      ++at;
    } else if (command[at] == '"') {
      std::size_t close = at + 1;
      while (close < command.size() && !ClosesQuotedWord(command, close)) ++close;
      words.push_back(command.substr(at + 1, close - at - 1));
      at = close + 1;
    } else {
      std::size_t end = at;
      while (end < command.size() && !IsBlank(command[end])) ++end;
      words.push_back(command.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

// The open command as a desktop entry's Exec value: its program and the field code %f, nothing
// more. The words after the program are for the Windows shell, which always passes "%1"; the
// desktop drops %f when it starts the program without a file, so the folder word would then be
// taken for the file to open.
QString DesktopExec(std::string_view command) {
  const std::vector<std::string_view> words = CommandWords(command);
  if (words.empty()) return {};
  return DesktopExecWord(DecodeName(words.front())) + QStringLiteral(" %f");
}

std::optional<std::string> DefaultValueOf(const std::string& keyName) {
  return ReadStringValue(HKEY_CLASSES_ROOT, keyName.c_str());
}

}  // namespace

std::string ProgramPath() {
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

std::string ProgramFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  std::string folder(path.substr(0, slash + 1));
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string FileTypeName(std::string_view extension) {
  return std::string(extension.substr(extension.empty() ? 0 : 1)) + "file";
}

std::string DefaultIconValue(std::string_view programPath, int iconId) {
  return Quoted(programPath) + ",-" + std::to_string(iconId);
}

std::string OpenCommandValue(std::string_view programPath, std::string_view programFolder) {
  return Quoted(programPath) + "  " + Quoted("%1") + " " + Quoted(programFolder);
}

DesktopFileType DesktopFileTypeOf(std::string_view extension, const QString& applicationName,
                                  const QString& typeComment) {
  DesktopFileType type;
  type.applicationId = applicationName.toLower();
  type.applicationName = applicationName;
  type.extension = DecodeName(extension.substr(extension.empty() ? 0 : 1));
  type.mimeType = QStringLiteral("text/x-") + type.extension.toLower();
  type.comment = typeComment;
  return type;
}

void ApplyClassesRootToDesktop(std::string_view extension, const QString& applicationName,
                               const QString& typeComment, const std::vector<int>& iconSizes,
                               const IconRenderer& renderIcon) {
  if (extension.size() < 2) return;
  const std::optional<std::string> typeName = DefaultValueOf(std::string(extension));
  if (!typeName || typeName->empty()) return;
  const std::optional<std::string> command = DefaultValueOf(*typeName + "\\shell\\open\\command");

  DesktopFileType type = DesktopFileTypeOf(extension, applicationName, typeComment);
  type.exec = command ? DesktopExec(*command) : QString();
  type.showsProgramIcon = DefaultValueOf(*typeName + "\\DefaultIcon").has_value();
  type.iconSizes = iconSizes;
  type.renderIcon = renderIcon;
  InstallDesktopFileType(type);
}

void RemoveAssociationFromDesktop(std::string_view extension, const QString& applicationName,
                                  const std::vector<int>& iconSizes) {
  if (extension.size() < 2) return;
  DesktopFileType type;
  type.applicationId = applicationName.toLower();
  type.extension = DecodeName(extension.substr(1));
  type.iconSizes = iconSizes;
  RemoveDesktopFileType(type);
}

}  // namespace platform
