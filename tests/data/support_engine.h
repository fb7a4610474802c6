// Helpers for the table and query engine tests: Windows-1251 texts from UTF-8 literals,
// and small DBF fixture tables written through DbfFile.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win1251.h"

namespace quelmo::enginetest {

// UTF-8 source text to Windows-1251 bytes.
inline std::string cp(const char* utf8) { return w1251(utf8); }

// The message of the EngineError that `action` raises, or "(no error)".
std::string errorOf(const std::function<void()>& action);

using Row = std::pair<std::string, std::string>;  // LAT, RUS as Windows-1251

// Writes `dir`/`file` with the columns LAT (45) and RUS (35) and the rows in
// order; the rows whose numbers are in `deleted` are then marked deleted.
void writeTable(const std::string& dir, const std::string& file, const std::vector<Row>& rows,
                const std::vector<int>& deleted = {});

// Sets the file's modification time an hour back, as of a table written long ago.
void backdate(const std::string& path);

}  // namespace quelmo::enginetest
