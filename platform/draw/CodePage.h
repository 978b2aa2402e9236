#pragma once
// The one place where text bytes become characters and characters become bytes. The text is
// Windows-1251 (the ANSI code page of the Russian locale the program runs in): 0x00-0x7F are
// ASCII, 0x80-0xFF Cyrillic letters and punctuation. Byte 0x98 has no character in that code
// page; it is shown as U+FFFD, the replacement character, and no character is typed as it.

#include <optional>
#include <string>
#include <string_view>

#include <QChar>
#include <QString>
#include <QStringView>

namespace platform::codepage {

QChar ToUnicode(unsigned char byte);
QString ToUnicode(std::string_view bytes);

// The byte of a typed character; none for a character outside the code page, which the control
// therefore does not insert.
std::optional<unsigned char> FromUnicode(char32_t character);
// Text from outside (the clipboard) as bytes; each character without a byte becomes
// `replacement`, as the system does when it converts Unicode clipboard text.
std::string FromUnicode(QStringView text, char replacement = '?');

}  // namespace platform::codepage
