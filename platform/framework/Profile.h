#pragma once
// The per-user profile: sections of named values under the organisation key and the
// application's name, kept in QSettings (on Linux a file under $XDG_CONFIG_HOME).

#include <QString>

namespace platform {

class Profile {
 public:
  Profile() = default;
  Profile(QString organization, QString application)
      : organization_(std::move(organization)), application_(std::move(application)) {}

  int GetInt(const QString& section, const QString& entry, int defaultValue) const;
  void WriteInt(const QString& section, const QString& entry, int value) const;
  QString GetString(const QString& section, const QString& entry,
                    const QString& defaultValue = {}) const;
  void WriteString(const QString& section, const QString& entry, const QString& value) const;
  // A file name (FileName.h), kept as its bytes (QSettings writes "@ByteArray(...)" with every
  // byte it cannot show as itself escaped), so that it comes back exactly: a string would not,
  // as QSettings' reader drops a U+FEFF that starts the value. A name kept as a string by
  // earlier versions still reads as that string.
  QString GetFileName(const QString& section, const QString& entry) const;
  void WriteFileName(const QString& section, const QString& entry, const QString& name) const;
  void RemoveEntry(const QString& section, const QString& entry) const;

 private:
  QString Key(const QString& section, const QString& entry) const;
  // QSettings opens its files with a blocking open and reads them whole, so a FIFO in place of
  // the profile's file would wait for a writer forever and a link to a device would be read
  // without end. Only regular files (or none yet) are used; otherwise reads give the defaults
  // and writes are dropped, as for a profile that cannot be written.
  bool IsUsable() const;

  QString organization_;
  QString application_;
};

}  // namespace platform
