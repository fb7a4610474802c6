// The fonts of the windows. The windows name the families they were designed
// with ("MS Sans Serif", "Times New Roman", "Courier New"); Linux has other
// ones, so the names are mapped once, at start-up, to installed families that
// hold Cyrillic. Sizes are in pixels: the layout is made for 96 dots per inch.
#pragma once

#include <QFont>

namespace quelmo::windows {

// Installs the substitutions; call once after the application object exists.
void installFontSubstitutions();

// A font of a designed family at a character height in pixels.
QFont designFont(const char* family, int pixelSize, bool bold = false);
inline QFont sansFont(int pixelSize = 11) { return designFont("MS Sans Serif", pixelSize); }
inline QFont serifFont(int pixelSize = 13) { return designFont("Times New Roman", pixelSize); }

}  // namespace quelmo::windows
