// The codec between Windows-1251 byte strings and QString, used only at the
// edge (widgets, command-line tools, table builder). A character that
// Windows-1251 cannot hold is reported, never silently replaced.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace quelmo::text {

QString fromCp1251(std::string_view bytes);
// std::nullopt when some character has no Windows-1251 byte.
std::optional<std::string> toCp1251(const QString& text);
// The characters of `text` that Windows-1251 cannot hold, in order (for messages).
QString unencodableCharacters(const QString& text);

}  // namespace quelmo::text
