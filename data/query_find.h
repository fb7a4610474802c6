// Finding a run of bytes in a large block: the engine's search over a whole
// column. The same answer as std::string_view::find, faster on long blocks
// (with SSE2, 16 places are tested at once by the needle's first and last byte).
#pragma once

#include <cstddef>
#include <string_view>

namespace quelmo::data {

// First position >= from where `needle` (not empty) stands in `haystack`, or npos.
size_t findBytes(std::string_view haystack, std::string_view needle, size_t from);

}  // namespace quelmo::data
