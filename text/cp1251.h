// The codec between Windows-1251 byte strings and QString, used only at the
// edge (widgets, command-line tools, table builder). A character that
// Windows-1251 cannot hold is reported, never silently replaced.
#pragma once

#include <QString>
#include <QStringList>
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

namespace quelmo::text {

// For text typed by the user that must still go through byte-level logic (the
// key phrase): every character without a Windows-1251 byte becomes the byte
// 0x7F (DEL, which that logic rejects), and `originals` receives, for every
// 0x7F of the result in order, the character it stands for (a typed DEL
// stands for itself). fromCp1251Lenient puts them back, so a message can show
// the characters as typed.
inline constexpr char kPlaceholderByte = 0x7F;
std::string toCp1251Lenient(const QString& text, QStringList* originals);
QString fromCp1251Lenient(std::string_view bytes, const QStringList& originals);

}  // namespace quelmo::text
