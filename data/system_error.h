// The system's reason for a failed file operation, for a Russian-speaking
// user: a short Russian sentence, with the system's own (English) words after
// it in parentheses, so that a message can still be looked up.
#pragma once

#include <string>

namespace quelmo::data {

// Windows-1251 bytes, e.g. "нет места на диске (No space left on device)".
std::string systemErrorText(int error);

}  // namespace quelmo::data
