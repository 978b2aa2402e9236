/*
 * Builds the notice that tells what opening a file altered besides CR LF pairs becoming LF. The
 * function scans the file's bytes once, counting CRs without a following LF and lines that reach
 * MaxLineLength. It counts the bytes dropped at the first NUL by comparing the cut text with the
 * whole file. Each kind of change found adds one sentence, with singular or plural words chosen
 * from its count.
 */
#include "LoadChanges.h"

#include <QDir>
#include <QStringList>

#include "TextFilter.h"

namespace platform {
namespace {

// Puts the count before the matching noun. For example, Counted(1, "byte", "bytes") gives "1
// byte", and 3 gives "3 bytes".
QString Counted(qint64 count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

}  // namespace

QString LoadChangesNotice(std::string_view fileBytes, const QString& path) {
  const std::string_view text = CutAtNul(fileBytes);
  qint64 loneCrs = 0;
  qint64 longLines = 0;
  int column = 0;  // counted as the insertion filter counts: CR bytes are gone by then
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR never advances the column, because the filter has already removed it by the time
    // columns are counted.
    if (text[i] == '\r') {
      // A CR as the last byte counts as lone too.
      if (i + 1 == text.size() || text[i + 1] != '\n') ++loneCrs;
    } else if (text[i] == '\n') {
      column = 0;
    } else if (++column == MaxLineLength) {
      ++longLines;
    }
  }

  QStringList changes;
  // The difference includes the NUL byte itself. For example, "ab\0cd" leaves out 3 bytes.
  if (text.size() < fileBytes.size())
    changes << QStringLiteral(
                   "The text ends before the file's first NUL byte: the last %1 of "
                   "the file are left out.")
                   .arg(Counted(static_cast<qint64>(fileBytes.size() - text.size()), "byte",
                                "bytes"));
  if (longLines > 0)
    changes << QStringLiteral("%1 longer than %2 bytes %3 cut into lines of at most %2 bytes.")
                   .arg(Counted(longLines, "line", "lines"))
                   .arg(MaxLineLength - 1)
                   .arg(QLatin1String(longLines == 1 ? "is" : "are"));
  if (loneCrs > 0)
    changes << QStringLiteral(
                   "%1 without a line feed after %2 %3 dropped, joining the lines "
                   "around %2.")
                   .arg(Counted(loneCrs, "CR byte", "CR bytes"))
                   .arg(QLatin1String(loneCrs == 1 ? "it" : "them"))
                   .arg(QLatin1String(loneCrs == 1 ? "is" : "are"));
  // An empty result means there is nothing to tell.
  if (changes.isEmpty()) return {};
  return QStringLiteral(
             "Opening %1 changed its text:\n\n%2\n\nThe file itself is unchanged. "
             "Saving it writes the changed text.")
      .arg(QDir::toNativeSeparators(path), changes.join('\n'));
}

}  // namespace platform
