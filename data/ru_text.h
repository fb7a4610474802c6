// Russian texts of the engine's messages. The engine works on Windows-1251
// bytes, while its sources are UTF-8: ruText() turns a UTF-8 literal into the
// Windows-1251 bytes of the same text, so messages stay readable in the code.
#pragma once

#include <string>
#include <string_view>

namespace quelmo::data {

// Converts ASCII, the Russian letters (Ё and ё included), «», — and – from UTF-8
// to Windows-1251; any other character becomes "?".
std::string ruText(std::string_view utf8);

}  // namespace quelmo::data
