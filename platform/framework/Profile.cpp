/*
 * Reads and writes single profile values through QSettings under the organization and application
 * names. Each call first checks IsUsable and then opens its own QSettings object. Nothing is
 * cached between calls, and storing a write is left to that object's destruction. Keys take the
 * form "section/entry", which QSettings keeps as an entry inside the section's group.
 */
#include "Profile.h"

#include <sys/stat.h>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "FileName.h"

namespace platform {

QString Profile::Key(const QString& section, const QString& entry) const {
  return section + '/' + entry;
}

bool Profile::IsUsable() const {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Two files are checked: the application's own and the organization-wide one that QSettings also
  // reads. stat follows links, so a link to a regular file passes, and a file that does not exist
  // yet (stat fails) passes too.
  for (const QString& path : {folder + '/' + organization_ + '/' + application_ + ".conf",
                              folder + '/' + organization_ + ".conf"}) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode))
      return false;
  }
  return true;
}

int Profile::GetInt(const QString& section, const QString& entry, int defaultValue) const {
  if (!IsUsable()) return defaultValue;
  bool ok = false;
  const int value = QSettings(organization_, application_).value(Key(section, entry)).toInt(&ok);
  // A missing entry, or one that is not a number, leaves ok false and gives the default.
  return ok ? value : defaultValue;
}

void Profile::WriteInt(const QString& section, const QString& entry, int value) const {
  if (!IsUsable()) return;
  QSettings(organization_, application_).setValue(Key(section, entry), value);
}

QString Profile::GetString(const QString& section, const QString& entry,
                           const QString& defaultValue) const {
  if (!IsUsable()) return defaultValue;
  return QSettings(organization_, application_).value(Key(section, entry), defaultValue).toString();
}

void Profile::WriteString(const QString& section, const QString& entry,
                          const QString& value) const {
  if (!IsUsable()) return;
  QSettings(organization_, application_).setValue(Key(section, entry), value);
}

QString Profile::GetFileName(const QString& section, const QString& entry) const {
  if (!IsUsable()) return {};
  const QVariant value = QSettings(organization_, application_).value(Key(section, entry));
  // WriteFileName stores bytes, which read back as a QByteArray. An older string entry takes the
  // other branch. A missing entry gives an invalid variant whose string is empty.
  return value.typeId() == QMetaType::QByteArray ? FileNameFromBytes(value.toByteArray())
                                                 : value.toString();
}

void Profile::WriteFileName(const QString& section, const QString& entry,
                            const QString& name) const {
  if (!IsUsable()) return;
  QSettings(organization_, application_).setValue(Key(section, entry), FileNameBytes(name));
}

void Profile::RemoveEntry(const QString& section, const QString& entry) const {
  if (!IsUsable()) return;
  QSettings(organization_, application_).remove(Key(section, entry));
}

}  // namespace platform
