#pragma once
// The shapes text takes on its way into and out of the control. Inside, lines end in a single
// LF, no byte is CR or NUL, and no line keeps MaxLineLength or more characters; on the clipboard
// and on disk, lines end in CR LF.

#include <QByteArray>
#include <string>
#include <string_view>

namespace platform {

// A line may hold at most MaxLineLength - 1 characters (one byte each).
constexpr int MaxLineLength = 2048;

// The bytes before the first NUL (all of them when there is none): a file's text ends there.
std::string_view CutAtNul(std::string_view bytes);

// What text inserted as a whole (a paste, a loaded file) becomes: every CR removed, then an LF
// inserted before the character that would be the MaxLineLength-th of its line, as often as
// needed. The first line is counted from `startColumn` (characters already before the insertion
// point on its line); the count starts again after every LF.
std::string InsertionFilter(std::string_view text, int startColumn = 0);

// A blank or a tab: what indents a line and what typing runs are split at.
constexpr bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// The text with every LF written as CR LF, for the clipboard and for files.
QByteArray ToCrLf(std::string_view text);

}  // namespace platform
