#pragma once
// What loading a file's bytes as the control's text changes beyond CR LF becoming LF: the text
// ends before the first NUL byte, a CR byte without an LF after it is dropped, and lines of
// MaxLineLength or more bytes are cut (the insertion filter, TextFilter.h). Saving writes the
// changed text, so the person who opened the file is told.

#include <QString>
#include <string_view>

namespace platform {

// The message that tells what loading `fileBytes`, the file at `path`, changed; empty when
// nothing but CR LF line ends changed.
QString LoadChangesNotice(std::string_view fileBytes, const QString& path);

}  // namespace platform
