#pragma once

#include <span>
#include <string_view>

enum class WriteResult {
  kWritten,
  kNotCreated,  // the file could not be created or put in place of the old one
  kNotWritten,  // writing, flushing or closing the new bytes failed
};

// Writes the rows in order, each "%s" replaced by the base name and each line
// feed written as CR LF (the files are meant for Windows tools, and Linux does
// no text-mode translation), into a new file that then takes the name.
//
// The bytes go into a fresh file beside it, are flushed to the disk and
// closed, and only then is that file renamed to `fileName`. So a symbolic or
// hard link planted at the name is replaced, never written through, and on
// any failure the new file is removed and whatever had the name before stays
// as it was. An existing file of that name that may not be written is left
// alone and reported as not created, as opening it for writing would be.
WriteResult WriteRows(const char* fileName, std::span<const std::string_view> rows,
                      std::string_view baseName);
