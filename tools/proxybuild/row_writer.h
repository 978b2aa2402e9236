#pragma once

#include <span>
#include <string_view>

// Creates the file, or empties an existing one, and writes the rows in order,
// each "%s" replaced by the base name and each line feed written as CR LF
// (the files are meant for Windows tools, and Linux does no text-mode
// translation). Returns false only when the file cannot be created or opened;
// a failed write is not detected, and the run goes on as if it had succeeded.
bool writeRows(const char* fileName, std::span<const std::string_view> rows,
               std::string_view baseName);
