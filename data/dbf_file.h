// A DBF table file: dBASE III, FoxPro 2.x and Visual FoxPro tables are read,
// FoxPro 2.x tables are created. Text is Windows-1251 bytes, passed through as is.
//
// Reading takes the header length, record length and field layout from the
// header and never trusts more than the bytes really present: a record count
// larger than the data is cut to the whole records that exist. A file whose
// header contradicts itself is refused with an EngineError naming the file.
//
// Every write reaches the disk (written and fsync'ed) before the call returns.
// An append locks the file, re-reads the record count from disk, writes the
// record and then the new count, so two processes appending to one table lose
// none of each other's rows; an append cut short (a full disk) is undone. A
// write waits a short time for a lock that another program holds, then fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine_error.h"

namespace quelmo::data {

struct DbfField {
  std::string name;  // as stored, upper case in our own tables
  char type = 'C';   // 'C' character; other types are read as their raw text
  int length = 0;    // bytes in the record
  int decimals = 0;
  int offset = 0;    // from the start of the record, after the deletion flag
};

// A column for DbfFile::create: character columns only.
struct DbfColumnSpec {
  std::string name;
  int length = 0;
};

class DbfFile {
 public:
  enum class Mode { ReadOnly, ReadWrite };

  // Opens an existing table. Throws EngineError (missing file, not a DBF
  // table, inconsistent header) with the file's name in the message.
  static std::unique_ptr<DbfFile> open(const std::string& path, Mode mode);

  // Creates an empty FoxPro 2.x table (version byte 0x03, code-page mark for
  // Windows-1251) with the given character columns. Refuses to replace an
  // existing file unless `replace` is true.
  static void create(const std::string& path, const std::vector<DbfColumnSpec>& columns,
                     bool replace = false);

  // How long a write waits for the lock of a table that another program
  // holds before it fails (3 seconds unless set).
  static void setLockWait(std::chrono::milliseconds wait);

  // Called once per file (per process) when a table holds fewer whole records
  // than its header promises: it is read as far as it goes, and the handler
  // may tell the user. Setting a handler forgets the files already reported.
  using DamageHandler = std::function<void(const std::string& path, std::uint32_t read, std::uint32_t promised)>;
  static void setDamageHandler(DamageHandler handler);

  // Why this process may not write the existing file at `path` (the system's
  // text, e.g. "Permission denied"), or an empty text when it may or when
  // there is no such file.
  static std::string whyNotWritable(const std::string& path);

  virtual ~DbfFile() = default;

  virtual const std::string& path() const = 0;
  // The fields a user sees; Visual FoxPro's hidden system columns (_NullFlags)
  // are kept in the records but not listed.
  virtual const std::vector<DbfField>& fields() const = 0;
  // Index of the field with this name, compared without regard to case; -1 if none.
  virtual int fieldIndex(std::string_view name) const = 0;

  // Physical records present (deleted ones included), as of the last open or reload().
  virtual std::uint32_t recordCount() const = 0;
  // Re-reads the header and the records from disk (another process may have appended).
  virtual void reload() = 0;

  virtual bool isDeleted(std::uint32_t record) const = 0;
  // The field's text without the blanks that pad it to the field's width.
  virtual std::string value(std::uint32_t record, int field) const = 0;

  // Writes: values are given per field in field order; a value longer than its
  // field is refused with an EngineError, nothing is written. Throw EngineError
  // on a read-only file or an I/O failure. Writes hold an exclusive flock() on
  // the file. writeRecord refuses a record that is deleted on disk (another
  // program deleted it) and marks it deleted here too.
  virtual void writeRecord(std::uint32_t record, const std::vector<std::string>& values) = 0;
  // Returns the physical number of the new record.
  virtual std::uint32_t appendRecord(const std::vector<std::string>& values) = 0;
  virtual void markDeleted(std::uint32_t record) = 0;

  // When the table's name now points to another file (a restore, or a sync
  // tool that renamed a new file into place), opens that file and reads it;
  // returns whether it did. A file opened for reading only returns false.
  virtual bool reopenIfReplaced() = 0;
};

}  // namespace quelmo::data
