#include "Profile.h"

#include <QSettings>

namespace platform {

QString Profile::Key(const QString& section, const QString& entry) const {
  return section + '/' + entry;
}

int Profile::GetInt(const QString& section, const QString& entry, int defaultValue) const {
  bool ok = false;
  const int value =
      QSettings(organization_, application_).value(Key(section, entry)).toInt(&ok);
  return ok ? value : defaultValue;
}

void Profile::WriteInt(const QString& section, const QString& entry, int value) const {
  QSettings(organization_, application_).setValue(Key(section, entry), value);
}

QString Profile::GetString(const QString& section, const QString& entry,
                           const QString& defaultValue) const {
  return QSettings(organization_, application_)
      .value(Key(section, entry), defaultValue)
      .toString();
}

void Profile::WriteString(const QString& section, const QString& entry,
                          const QString& value) const {
  QSettings(organization_, application_).setValue(Key(section, entry), value);
}

void Profile::RemoveEntry(const QString& section, const QString& entry) const {
  QSettings(organization_, application_).remove(Key(section, entry));
}

}  // namespace platform
