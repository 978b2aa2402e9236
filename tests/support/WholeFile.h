#pragma once
// A whole file read or written by its path, for tests that look at what is on the disk.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

// The file's bytes, or "<missing>".
inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace test_support
