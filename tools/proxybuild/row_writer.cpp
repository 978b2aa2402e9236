#include "row_writer.h"

#include <cstdio>
#include <string>

namespace {

// The base name is copied in as plain text, never used as a format, so any
// "%" it holds is written unchanged.
std::string fillBaseName(std::string_view row, std::string_view baseName) {
    constexpr std::string_view placeholder = "%s";
    std::string filled;
    std::size_t done = 0;
    for (std::size_t at = row.find(placeholder); at != std::string_view::npos;
         at = row.find(placeholder, done)) {
        filled.append(row.substr(done, at - done));
        filled.append(baseName);
        done = at + placeholder.size();
    }
    filled.append(row.substr(done));
    return filled;
}

// Every line feed becomes CR LF, one inside the base name included, as a
// Windows text-mode stream would write it.
std::string withCrLf(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + 1);
    for (char c : text) {
        if (c == '\n') converted.push_back('\r');
        converted.push_back(c);
    }
    return converted;
}

}  // namespace

bool writeRows(const char* fileName, std::span<const std::string_view> rows,
               std::string_view baseName) {
    // "w+" creates or empties the file, opened for reading and writing, so it
    // fails wherever a read-write open would; "b" because the CR LF ends are
    // written by hand.
    std::FILE* file = std::fopen(fileName, "w+b");
    if (file == nullptr) return false;
    for (std::string_view row : rows) {
        const std::string bytes = withCrLf(fillBaseName(row, baseName));
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    std::fclose(file);
    return true;
}
