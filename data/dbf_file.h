// A DBF table file: dBASE III, FoxPro 2.x and Visual FoxPro tables are read,
// FoxPro 2.x tables are created. Text is Windows-1251 bytes, passed through as is.
//
// Reading takes the header length, record length and field layout from the
// header and never trusts more than the bytes really present: a record count
// larger than the data is cut to the whole records that exist; whole records
// past a count that is too low are read (an append cut off before its count
// was written). A file whose header contradicts itself is refused with an
// EngineError naming the file. A record whose deletion flag is neither blank
// nor "*" is damaged: it is neither shown nor written.
//
// Every write reaches the disk (written and fsync'ed) before the call returns.
// A write holds both kinds of lock another program may use, flock() and a
// POSIX record lock over the whole file, and waits a short time for a lock
// that another program holds, then fails. An append re-reads the record count
// from disk, writes the record and then the new count, so two processes
// appending to one table lose none of each other's rows; an append cut short
// (a full disk) is undone. A change or deletion of a record first compares
// the record on disk with the bytes this handle read: another program's
// change is never written over unseen.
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

// The damage found in a table that is still read: `read` records read where the
// header promises `promised` (fewer: the file is cut short; more: the count was
// not written after a record), `badFlags` records with a damaged deletion flag.
struct DbfDamage {
  std::uint32_t read = 0;
  std::uint32_t promised = 0;
  std::uint32_t badFlags = 0;
  // What is wrong, in Russian (Windows-1251), as one sentence without the
  // file's name and without a final stop.
  std::string text() const;
};

// The record on disk is no longer what this handle read: another program
// changed or deleted it. `current` holds the field values as they stand on
// disk now (empty when the record is deleted there).
class RecordChangedError : public EngineError {
 public:
  RecordChangedError(const std::string& message, std::vector<std::string> current, bool deleted)
      : EngineError(message), current(std::move(current)), deleted(deleted) {}
  std::vector<std::string> current;
  bool deleted;
};

// The table as a whole is no longer what this handle read: another file was
// copied or renamed over it, or records were removed from it (a pack). The
// handle has read the table again; record numbers may now mean other rows.
class TableChangedError : public EngineError {
 public:
  using EngineError::EngineError;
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

  // Reads the table at `path` once, front to back, a block at a time, without
  // holding it whole in memory: `begin` gets the fields a user sees, then
  // `live` every live record's bytes (deletion flag first, fields at their
  // offsets + 1), in record order. `begin` is also told how many records the
  // file can hold at most. The records and the damage reported are those
  // that open() would give. Throws EngineError as open() does.
  static void scan(const std::string& path,
                   const std::function<void(const std::vector<DbfField>&, std::uint64_t records)>& begin,
                   const std::function<void(const char* record)>& live);

  // Creates an empty FoxPro 2.x table (version byte 0x03, code-page mark for
  // Windows-1251) with the given character columns. Refuses to replace an
  // existing file unless `replace` is true.
  static void create(const std::string& path, const std::vector<DbfColumnSpec>& columns,
                     bool replace = false);

  // How long a write waits for the lock of a table that another program
  // holds before it fails (3 seconds unless set).
  static void setLockWait(std::chrono::milliseconds wait);

  // Called once per file (per process) when a table is damaged but still read
  // (see DbfDamage); the handler may tell the user. Setting a handler forgets
  // the files already reported.
  using DamageHandler = std::function<void(const std::string& path, const DbfDamage& damage)>;
  static void setDamageHandler(DamageHandler handler);

  // Told when a write starts waiting for another program's lock (Begin), every
  // few hundredths of a second while it waits (Tick), and when the wait is
  // over (End), so that a window can show a wait cursor and repaint itself.
  enum class LockWait { Begin, Tick, End };
  using LockWaitHandler = std::function<void(LockWait)>;
  static void setLockWaitHandler(LockWaitHandler handler);

  // Why this process may not write the existing file at `path` (the reason in
  // Russian, the system's words after it), or an empty text when it may or
  // when there is no such file.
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
  // Re-reads the header and the records from disk (another process may have
  // appended); when the table's name now points to another file, that file.
  virtual void reload() = 0;

  // Whether the record is not a live row: marked deleted, or damaged.
  virtual bool isDeleted(std::uint32_t record) const = 0;
  // The field's text without the blanks that pad it to the field's width.
  virtual std::string value(std::uint32_t record, int field) const = 0;

  // Writes: values are given per field in field order; a value longer than its
  // field is refused with an EngineError, nothing is written. Throw EngineError
  // on a read-only file or an I/O failure.
  //
  // writeRecord and markDeleted write nothing when the record on disk differs
  // from the bytes this handle read: RecordChangedError, after which the
  // handle holds the record as it stands on disk now (so a second call writes
  // over the other program's change knowingly). When the table itself
  // changed under the handle (its structure, fewer records than read, another
  // file in its place), they throw TableChangedError and the handle has read
  // the table again.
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
