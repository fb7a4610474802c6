// Russian texts of the engine's messages. The engine works on Windows-1251
// bytes, while its sources are UTF-8: ruText() turns a UTF-8 literal into the
// Windows-1251 bytes of the same text, so messages stay readable in the code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quelmo::data {

// Converts ASCII, the Russian letters (Ё and ё included), «», — and – from UTF-8
// to Windows-1251; any other character becomes "?".
std::string ruText(std::string_view utf8);

// "<path>: значение не умещается в поле <field>: ...", said alike when a record
// is written and when a row's field is set. The numbers stand without a noun,
// so no count ever needs another form of the word.
std::string valueTooLongText(const std::string& path, const std::string& field, std::size_t length,
                             int width);

}  // namespace quelmo::data
