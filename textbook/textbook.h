// The textbook: a short Latin grammar in Russian, thirteen sections of
// preformatted text compiled into the program. Each section is kept exactly as
// its pane shows it: hard lines of at most 76 characters, tables drawn with
// single-byte frame characters, for a fixed-pitch font.
#pragma once

#include <QString>

namespace quelmo::textbook {

inline constexpr int kSectionCount = 13;

// The title of section `index` (0 to 12) as the section list shows it.
QString sectionTitle(int index);

// The lines of section `index` (0 to 12), joined by line breaks, without a
// break after the last one. Throws std::runtime_error when the program was
// built without that section, and std::out_of_range for a bad index.
QString sectionText(int index);

}  // namespace quelmo::textbook
