/*
 * Writes and removes the per-user files that register a file type with the freedesktop desktop.
 * Each icon, the MIME package and the desktop entry are built in memory and written through
 * WriteFileIfChanged, and the FileUpdate it returns decides whether the matching cache tool is
 * started. InstallDesktopFileType runs WriteDesktopFiles below UserDataFolder, then RefreshCache
 * for the MIME database and, only when the type has an Exec value, for the desktop database.
 * RemoveDesktopFileType deletes the same paths and starts a tool only where a file was actually
 * removed.
 */
#include "DesktopIntegration.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include "Testing.h"
#include "UserDataFolder.h"

namespace platform {
namespace {

// The escapes of a desktop entry's string values.
QString EscapeDesktopString(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QStringLiteral("\\\\"); break;
      case '\n': escaped += QStringLiteral("\\n"); break;
      case '\t': escaped += QStringLiteral("\\t"); break;
      case '\r': escaped += QStringLiteral("\\r"); break;
      default: escaped += c;
    }
  }
  // Only a leading space needs the \s escape; later spaces stay, so " a b" becomes "\sa b".
  if (escaped.startsWith(' ')) escaped.replace(0, 1, QStringLiteral("\\s"));
  return escaped;
}

QByteArray MimePackage(const DesktopFileType& type) {
  QByteArray xml;
  QXmlStreamWriter writer(&xml);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  writer.writeStartDocument();
  writer.writeDefaultNamespace(
      QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
  writer.writeStartElement(QStringLiteral("mime-info"));
  writer.writeStartElement(QStringLiteral("mime-type"));
  writer.writeAttribute(QStringLiteral("type"), type.mimeType);
  writer.writeTextElement(QStringLiteral("comment"), type.comment);
  writer.writeEmptyElement(QStringLiteral("sub-class-of"));
  writer.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
  if (type.showsProgramIcon) {
    writer.writeEmptyElement(QStringLiteral("icon"));
    writer.writeAttribute(QStringLiteral("name"), type.applicationId);
  }
  writer.writeEmptyElement(QStringLiteral("glob"));
  writer.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + type.extension);
  // writeEndDocument closes every element still open, so mime-type and mime-info need no explicit
  // end calls.
  writer.writeEndDocument();
  return xml;
}

QByteArray DesktopEntry(const DesktopFileType& type) {
  // Only Name and Icon are escaped here; exec is built from DesktopExecWord words, which are
  // escaped already, and escaping them again would double their backslashes once more.
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=%1\n"
                            "Exec=%2\n"
                            "Icon=%3\n"
                            "Terminal=false\n"
                            "MimeType=%4;\n"
                            "Categories=Development;TextEditor;\n")
                            .arg(EscapeDesktopString(type.applicationName), type.exec,
                                 EscapeDesktopString(type.applicationId), type.mimeType);
  return entry.toUtf8();
}

// Every size is tried, so one that cannot be written costs only itself.
bool WriteIcons(const QString& dataFolder, const DesktopFileType& type) {
  if (!type.renderIcon) return true;
  bool complete = true;
  for (const int size : type.iconSizes) {
    const QByteArray png = type.renderIcon(size);
    const QString path = QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png")
                             .arg(dataFolder)
                             .arg(size)
                             .arg(type.applicationId);
    // An empty rendering counts as a failure and writes no file; the &= keeps a later success from
    // clearing an earlier failure.
    complete &= !png.isEmpty() && WriteFileIfChanged(path, png) != FileUpdate::Failed;
  }
  return complete;
}

// Starts the tool with its output discarded, without a shell and without waiting; false when
// it is not installed or cannot start.
bool StartDetached(const QString& tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return false;
  // When a test has installed a starter, it gets the resolved program path and the folder instead
  // of a real process being launched.
  if (const auto& start = testing::CurrentDesktopToolStart()) return start(program, {folder});
  QProcess process;
  process.setProgram(program);
  process.setArguments({folder});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

// Rebuilds the cache when its input changed or it was never built.
void RefreshCache(FileUpdate input, const QString& tool, const QString& folder,
                  const QString& cacheFile, QStringList& started) {
  if (input == FileUpdate::Failed) return;
  // An unchanged input still triggers a rebuild when its cache file is absent, for example
  // mime/mime.cache after it was deleted; a failed write never triggers one.
  if (input == FileUpdate::Unchanged && QFileInfo::exists(folder + '/' + cacheFile)) return;
  if (StartDetached(tool, folder)) started << tool;
}

}  // namespace

DesktopFilesUpdate WriteDesktopFiles(const QString& dataFolder, const DesktopFileType& type) {
  DesktopFilesUpdate update;
  const bool icons = WriteIcons(dataFolder, type);
  update.mimePackage = WriteFileIfChanged(QStringLiteral("%1/mime/packages/%2-%3.xml")
                                              .arg(dataFolder, type.applicationId, type.extension),
                                          MimePackage(type));
  // Without an Exec value no entry is written and Unchanged is reported, so the missing entry does
  // not spoil complete.
  update.desktopEntry =
      type.exec.isEmpty()
          ? FileUpdate::Unchanged
          : WriteFileIfChanged(
                QStringLiteral("%1/applications/%2.desktop").arg(dataFolder, type.applicationId),
                DesktopEntry(type));
  update.complete = icons && update.mimePackage != FileUpdate::Failed &&
                    update.desktopEntry != FileUpdate::Failed;
  return update;
}

QStringList InstallDesktopFileType(const DesktopFileType& type) {
  const QString dataFolder = UserDataFolder();
  const DesktopFilesUpdate update = WriteDesktopFiles(dataFolder, type);
  QStringList started;
  RefreshCache(update.mimePackage, QStringLiteral("update-mime-database"),
               dataFolder + QStringLiteral("/mime"), QStringLiteral("mime.cache"), started);
  // With no desktop entry there is nothing for update-desktop-database to index, even if its cache
  // is missing.
  if (!type.exec.isEmpty()) {
    RefreshCache(update.desktopEntry, QStringLiteral("update-desktop-database"),
                 dataFolder + QStringLiteral("/applications"), QStringLiteral("mimeinfo.cache"),
                 started);
  }
  return started;
}

QStringList RemoveDesktopFileType(const DesktopFileType& type) {
  const QString dataFolder = UserDataFolder();
  QStringList started;
  // Icon removals are not checked, and no tool is started for them.
  for (const int size : type.iconSizes)
    QFile::remove(QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png")
                      .arg(dataFolder)
                      .arg(size)
                      .arg(type.applicationId));

  const QString mimeFolder = dataFolder + QStringLiteral("/mime");
  // The && order means the tool runs only after a file was really removed, so removing a type that
  // was never installed starts nothing.
  if (QFile::remove(
          mimeFolder +
          QStringLiteral("/packages/%1-%2.xml").arg(type.applicationId, type.extension)) &&
      StartDetached(QStringLiteral("update-mime-database"), mimeFolder))
    started << QStringLiteral("update-mime-database");

  const QString applicationsFolder = dataFolder + QStringLiteral("/applications");
  if (QFile::remove(applicationsFolder + '/' + type.applicationId + QStringLiteral(".desktop")) &&
      StartDetached(QStringLiteral("update-desktop-database"), applicationsFolder))
    started << QStringLiteral("update-desktop-database");
  return started;
}

QString DesktopExecWord(const QString& argument) {
  QString quoted = QStringLiteral("\"");
  for (const QChar c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  // The doubling comes after quoting because a % is read as a field code such as %f even inside
  // quotes; 50% ends up as "50%%".
  quoted.replace('%', QStringLiteral("%%"));
  return EscapeDesktopString(quoted);
}

}  // namespace platform
