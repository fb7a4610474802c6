#include "data/dbf_layout.h"

#include <cstdio>

#include "data/engine_error.h"
#include "data/ru_text.h"

namespace quelmo::data {

namespace {

constexpr std::size_t kPrefixSize = 32;      // fixed part of the header
constexpr std::size_t kDescriptorSize = 32;  // one field descriptor
constexpr char kFieldListEnd = 0x0D;
constexpr std::uint8_t kVfpSystemColumn = 0x01;  // field flag: hidden system column

[[noreturn]] void refuse(const std::string& path, const std::string& fault) {
  throw EngineError(path + ruText(": это не таблица DBF (") + fault + ")");
}

std::string hexByte(std::uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

std::string fieldName(const char* descriptor) {
  std::string name;
  for (int i = 0; i < 10 && descriptor[i] != '\0'; ++i) name.push_back(descriptor[i]);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Visual FoxPro stores each field's displacement in the record (counted from the
// deletion flag). Trusted only when every field lies inside the record, in
// declaration order, without overlap.
bool displacementsConsistent(const std::vector<std::uint32_t>& displacements,
                             const std::vector<int>& lengths, std::uint32_t recordLength) {
  std::uint64_t end = 1;
  for (std::size_t i = 0; i < displacements.size(); ++i) {
    if (displacements[i] < end) return false;
    end = std::uint64_t(displacements[i]) + std::uint64_t(lengths[i]);
    if (end > recordLength) return false;
  }
  return true;
}

}  // namespace

bool isVisualFoxPro(std::uint8_t version) {
  return version == 0x30 || version == 0x31 || version == 0x32;
}

bool isKnownDbfVersion(std::uint8_t version) {
  switch (version) {
    case 0x03: case 0x83: case 0xF5: case 0xFB:
    case 0x43: case 0x63: case 0x8B: case 0xCB:
    case 0x30: case 0x31: case 0x32:
      return true;
    default:
      return false;
  }
}

DbfLayout parseDbfLayout(const char* data, std::size_t size, const std::string& path) {
  if (size < kPrefixSize)
    refuse(path, ruText("длина файла в байтах: ") + std::to_string(size) + ruText(", это меньше заголовка DBF"));

  DbfLayout layout;
  layout.version = static_cast<std::uint8_t>(data[0]);
  if (!isKnownDbfVersion(layout.version))
    refuse(path, ruText("неизвестный байт версии ") + hexByte(layout.version));
  layout.headerCount = readLe32(data + 4);
  layout.headerLength = readLe16(data + 8);
  layout.recordLength = readLe16(data + 10);

  if (layout.headerLength > size)
    refuse(path, ruText("длина заголовка ") + std::to_string(layout.headerLength) +
                     ruText(" больше длины файла ") + std::to_string(size));
  if (layout.recordLength == 0) refuse(path, ruText("длина записи 0"));

  // Field descriptors follow the fixed part until the 0x0D mark, all inside the header.
  std::size_t pos = kPrefixSize;
  std::vector<std::uint32_t> displacements;
  std::vector<int> lengths;
  std::vector<bool> hidden;
  std::vector<DbfField> all;
  while (true) {
    if (pos >= layout.headerLength)
      refuse(path, ruText("у списка полей нет метки конца в пределах заголовка длиной ") +
                       std::to_string(layout.headerLength));
    if (data[pos] == kFieldListEnd) break;
    if (pos + kDescriptorSize > layout.headerLength)
      refuse(path, ruText("список полей выходит за пределы заголовка длиной ") +
                       std::to_string(layout.headerLength));
    const char* d = data + pos;
    DbfField field;
    field.name = fieldName(d);
    field.type = d[11];
    field.length = static_cast<unsigned char>(d[16]);
    field.decimals = static_cast<unsigned char>(d[17]);
    int number = static_cast<int>(all.size()) + 1;
    if (field.name.empty()) refuse(path, ruText("у поля номер ") + std::to_string(number) + ruText(" нет имени"));
    if (field.length == 0) refuse(path, ruText("у поля ") + field.name + ruText(" длина 0"));
    displacements.push_back(readLe32(d + 12));
    lengths.push_back(field.length);
    hidden.push_back(isVisualFoxPro(layout.version) &&
                     (field.type == '0' || (static_cast<std::uint8_t>(d[18]) & kVfpSystemColumn)));
    all.push_back(std::move(field));
    pos += kDescriptorSize;
  }
  if (all.empty()) refuse(path, ruText("в таблице нет полей"));

  std::uint64_t needed = 1;  // the deletion flag
  for (int length : lengths) needed += length;
  if (needed > layout.recordLength)
    refuse(path, ruText("длина записи ") + std::to_string(layout.recordLength) +
                     ruText(" меньше суммы длин её полей ") + std::to_string(needed));

  bool useDisplacements = isVisualFoxPro(layout.version) &&
                          displacementsConsistent(displacements, lengths, layout.recordLength);
  int running = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i].offset = useDisplacements ? static_cast<int>(displacements[i]) - 1 : running;
    running += all[i].length;
    (hidden[i] ? layout.systemFields : layout.fields).push_back(std::move(all[i]));
  }
  if (layout.fields.empty()) refuse(path, ruText("в таблице нет полей"));

  const char* records = data + layout.headerLength;
  layout.recordCount =
      recordsPresent(records, size - layout.headerLength, layout.recordLength, layout.headerCount);
  for (std::uint32_t r = 0; r < layout.recordCount; ++r) {
    if (!isSoundFlag(records[std::size_t(r) * layout.recordLength])) ++layout.badFlags;
  }
  return layout;
}

std::uint32_t recordsPresent(const char* data, std::uint64_t available, std::uint32_t recordLength,
                             std::uint32_t headerCount) {
  std::uint64_t whole = available / recordLength;
  if (whole <= headerCount) return static_cast<std::uint32_t>(whole);
  // More records than the count says: an append that wrote its record but not
  // the count. Other readers of DBF files go by the data too; the end marker
  // (0x1A) or any byte that is no deletion flag ends the records.
  std::uint64_t n = headerCount;
  while (n < whole && n < UINT32_MAX && isSoundFlag(data[n * recordLength])) ++n;
  return static_cast<std::uint32_t>(n);
}

}  // namespace quelmo::data
