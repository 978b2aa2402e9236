#include "UserDataFolder.h"

#include <QDir>
#include <QtGlobal>

namespace platform {

QString UserDataFolder() {
  // The base directory rules ignore a relative path as if the variable were not set.
  const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
  if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return QDir::cleanPath(configured);
  return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

}  // namespace platform
