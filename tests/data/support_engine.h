// Helpers for the query engine tests: Windows-1251 texts from UTF-8 literals,
// and small DBF fixture tables written through DbfFile.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quelmo::enginetest {

// UTF-8 source text to Windows-1251 bytes: ASCII, А-я, Ё and ё only (anything
// else aborts the test program, it is a mistake in the test).
std::string cp(const char* utf8);

using Row = std::pair<std::string, std::string>;  // LAT, RUS as Windows-1251

// Writes `dir`/`file` with the columns LAT (45) and RUS (35) and the rows in
// order; the rows whose numbers are in `deleted` are then marked deleted.
void writeTable(const std::string& dir, const std::string& file, const std::vector<Row>& rows,
                const std::vector<int>& deleted = {});

// Sets the file's modification time an hour back, as of a table written long ago.
void backdate(const std::string& path);

}  // namespace quelmo::enginetest
