// The layout of a DBF table read from its header: version, header and record
// lengths, the fields and where each lies in a record, and how many whole
// records the bytes at hand really hold. parseDbfLayout() checks every length
// and offset against the bytes it is given, so that reading a record through
// the layout never leaves the buffer; a header that contradicts itself is
// refused with an EngineError naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/dbf_file.h"

namespace quelmo::data {

struct DbfLayout {
  std::uint8_t version = 0;
  std::uint32_t headerLength = 0;
  std::uint32_t recordLength = 0;
  std::uint32_t headerCount = 0;   // the record count the header claims
  // The records read: the whole records present up to the header's count, and
  // past it the whole records that follow with a sound deletion flag (a record
  // written by an append whose count never reached the disk).
  std::uint32_t recordCount = 0;
  std::uint32_t badFlags = 0;      // records read whose deletion flag is neither blank nor "*"
  std::vector<DbfField> fields;        // the fields a user sees
  std::vector<DbfField> systemFields;  // Visual FoxPro system columns (_NullFlags): kept, not shown
};

// Version bytes of the variants read: dBASE III / FoxPro 2.x (0x03, 0x83, 0xF5,
// 0xFB, and dBASE IV's 0x43, 0x63, 0x8B, 0xCB, which share the layout) and
// Visual FoxPro (0x30, 0x31, 0x32).
bool isKnownDbfVersion(std::uint8_t version);
bool isVisualFoxPro(std::uint8_t version);

// Reads the layout from the first `size` bytes of a table file (the whole file,
// or at least its header when only the header matters). `path` names the file
// in messages.
DbfLayout parseDbfLayout(const char* data, std::size_t size, const std::string& path);

// Deletion flags: a live record starts with a blank, a deleted one with "*";
// any other byte there is damage.
constexpr char kLiveFlag = ' ';
constexpr char kDeletedFlag = '*';
inline bool isSoundFlag(char flag) { return flag == kLiveFlag || flag == kDeletedFlag; }

// The records of a table whose data starts at `data` (after the header) and
// holds `available` bytes, as DbfLayout::recordCount counts them.
std::uint32_t recordsPresent(const char* data, std::uint64_t available, std::uint32_t recordLength,
                             std::uint32_t headerCount);

// Little-endian helpers for the header's numbers.
inline std::uint32_t readLe32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
         std::uint32_t(u[3]) << 24;
}
inline std::uint16_t readLe16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(u[0] | u[1] << 8);
}
inline void writeLe32(char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void writeLe16(char* p, std::uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}

}  // namespace quelmo::data
