// The starred words as a file for Anki: UTF-8 CSV, one note a line with the
// fields Latin, Russian and a tag, quoted where a field holds a comma, a quote
// or a line break. Header lines starting with "#" tell Anki the separator and
// which column holds the tags (older versions skip them as comments).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "desk/desk_store.h"

namespace quelmo::desk {

inline constexpr const char* kAnkiTag = "quelmo";

QByteArray ankiCsv(const QList<StarredWord>& words);

}  // namespace quelmo::desk
