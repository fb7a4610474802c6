#include "data/query_find.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quelmo::data {

size_t findBytes(std::string_view haystack, std::string_view needle, size_t from) {
  const size_t m = needle.size();
  if (m == 0 || from > haystack.size() || haystack.size() - from < m) return std::string_view::npos;
  if (m == 1) {
    const void* found = std::memchr(haystack.data() + from, needle[0], haystack.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - haystack.data()) : std::string_view::npos;
  }
  const char* data = haystack.data();
  size_t i = from;
#if defined(__SSE2__)
  // Places i..i+15 where the first byte and the last byte of the needle both
  // fit; only those are compared in full. Loads stay inside the haystack.
  const __m128i first = _mm_set1_epi8(needle[0]);
  const __m128i last = _mm_set1_epi8(needle[m - 1]);
  while (i + (m - 1) + 16 <= haystack.size()) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + m - 1));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    while (mask != 0) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
      if (std::memcmp(data + i + bit + 1, needle.data() + 1, m - 2) == 0) return i + bit;
      mask &= mask - 1;
    }
    i += 16;
  }
#endif
  return haystack.find(needle, i);
}

}  // namespace quelmo::data
