// Text files as a reader gets them: UTF-8 or Windows-1251, recognised from
// the bytes, and the Windows-1251 values of the tables turned into UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelmo::reading {

// UTF-8 of a Windows-1251 string (the byte 0x98, which has no character, becomes "?").
std::string cp1251ToUtf8(std::string_view bytes);

// The text of a file's bytes in UTF-8: as it is when it is valid UTF-8 (a
// byte-order mark dropped), else read as Windows-1251. Nothing when the
// bytes are no text (NUL bytes or other control characters than tab, line
// ends and form feed).
std::optional<std::string> decodeText(std::string_view bytes);

}  // namespace quelmo::reading
