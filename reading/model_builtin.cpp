// The shipped model, linked into the program as it stands in reading/data/latin.model.
#include "reading/model.h"

extern "C" {
extern const char quelmo_reading_model_begin[];
// Marks the byte just past the model text; the zero byte emitted after this label is therefore
// left out of the length computed in builtin().
extern const char quelmo_reading_model_end[];
}

// Embeds the file named by the QUELMO_READING_MODEL macro into read-only data between the two
// labels; `.previous` restores the section that was active before.
__asm__(
    ".section .rodata\n"
    ".global quelmo_reading_model_begin\n"
    "quelmo_reading_model_begin:\n"
    ".incbin \"" QUELMO_READING_MODEL "\"\n"
    ".global quelmo_reading_model_end\n"
    "quelmo_reading_model_end:\n"
    ".byte 0\n"
    ".previous\n");

namespace quelmo::reading {

const Model& Model::builtin() {
  // A function-local static is parsed once, on first call, with thread-safe initialisation; if
  // parse throws, the exception propagates and the next call tries again.
  static const Model model = Model::parse(
      std::string_view(quelmo_reading_model_begin,
                       static_cast<std::size_t>(quelmo_reading_model_end - quelmo_reading_model_begin)));
  return model;
}

}  // namespace quelmo::reading
