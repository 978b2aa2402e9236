#pragma once
// A path as the bytes that system calls take.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

inline QByteArray Native(const QString& path) { return QFile::encodeName(path); }

}  // namespace test_support
