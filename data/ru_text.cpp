#include "data/ru_text.h"

namespace quelmo::data {

std::string ruText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // Decode one multi-byte character.
    int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    char32_t code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += static_cast<std::size_t>(length);
    unsigned char b = '?';
    if (code >= 0x0410 && code <= 0x044F) b = static_cast<unsigned char>(code - 0x0410 + 0xC0);
    else if (code == 0x0401) b = 0xA8;  // Ё
    else if (code == 0x0451) b = 0xB8;  // ё
    else if (code == 0x00AB) b = 0xAB;  // «
    else if (code == 0x00BB) b = 0xBB;  // »
    else if (code == 0x2014) b = 0x97;  // —
    else if (code == 0x2013) b = 0x96;  // –
    out.push_back(static_cast<char>(b));
  }
  return out;
}

std::string valueTooLongText(const std::string& path, const std::string& field, std::size_t length,
                             int width) {
  return path + ruText(": значение не умещается в поле ") + field + ruText(": длина значения ") +
         std::to_string(length) + ruText(", ширина поля ") + std::to_string(width);
}

}  // namespace quelmo::data
