// Latin letters typed with a mark of length or stress: a macron, a breve or
// an acute accent over a vowel ("amāre", "rosă", "ámo"), precomposed or as a
// combining mark after the letter. A search takes them as the same letters
// without the marks; every other character is left as typed.
#pragma once

#include <QString>

namespace quelmo::text {

QString foldLatinMarks(const QString& text);

}  // namespace quelmo::text
