#include "data/dbf_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

#include "data/dbf_layout.h"
#include "data/ru_text.h"
#include "data/system_error.h"

namespace quelmo::data {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr std::uint8_t kFoxPro2Version = 0x03;
constexpr std::uint8_t kCodePageWindows1251 = 0xC9;
constexpr int kMaxFieldLength = 254;

std::string systemError() { return systemErrorText(errno); }

// Reads exactly `size` bytes at `offset`; false when the file ends before them
// or the read fails (errno tells which: 0 for a short file).
bool readExactly(int fd, char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = 0;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool sameNameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

// Last-update date of the header: year since 1900, month, day.
void todayDate(char* out) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  out[0] = static_cast<char>(tm.tm_year & 0xFF);
  out[1] = static_cast<char>(tm.tm_mon + 1);
  out[2] = static_cast<char>(tm.tm_mday);
}

void writeAll(int fd, const char* data, std::size_t size, off_t offset, const std::string& path) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EngineError(path + ruText(": не удалось записать (") + systemError() + ")");
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
}

void syncFile(int fd, const std::string& path) {
  if (::fsync(fd) != 0) throw EngineError(path + ruText(": не удалось записать на диск (") + systemError() + ")");
}

// Reads the whole file; the size is taken once, so a concurrent append shows up
// at the next reload (the header count is cut to the records read).
std::string readAll(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
  if (S_ISDIR(st.st_mode)) throw EngineError(path + ruText(": это не таблица DBF (это папка)"));
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
    }
    if (n == 0) break;  // the file shrank meanwhile
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

int openFile(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) throw EngineError(ruText("Таблица не существует: ") + path);
    if (errno == EISDIR) throw EngineError(path + ruText(": это не таблица DBF (это папка)"));
    throw EngineError(path + ruText(": не удалось открыть (") + systemError() + ")");
  }
  return fd;
}

std::chrono::milliseconds lockWait{3000};
DbfFile::LockWaitHandler lockWaitHandler;

// Told once per damaged table file.
DbfFile::DamageHandler damageHandler;
std::mutex damageMutex;
std::set<std::string> damageReported;

void reportDamage(const std::string& path, const DbfDamage& damage) {
  DbfFile::DamageHandler handler;
  {
    std::lock_guard<std::mutex> guard(damageMutex);
    if (!damageHandler || !damageReported.insert(path).second) return;
    handler = damageHandler;
  }
  handler(path, damage);
}

// A POSIX write lock over the whole file, owned by the open file (not the
// process): it conflicts with the record locks other programs take with
// fcntl() or lockf(), and closing another descriptor of the file does not
// drop it.
// A file system without open-file locks gets the older per-process kind; one
// without record locks at all (some network file systems) only flock().
bool setRecordLock(int fd, short type, int& command) {
  if (command == 0) return true;
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however far it grows
  if (::fcntl(fd, command, &lock) == 0) return true;
  if (errno == EINVAL && command == F_OFD_SETLK) {
    command = F_SETLK;
    return setRecordLock(fd, type, command);
  }
  if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) {
    command = 0;  // no record lock here
    return true;
  }
  return false;
}

bool lockBusy(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EACCES; }

// Holds the exclusive locks on a table file while a write changes it: flock()
// and a POSIX record lock, since other programs use either and see only their
// own kind. Both are taken per open file, so two tables of one process exclude
// each other too. Another program that keeps the table locked makes the write
// fail after a short wait instead of freezing the window that asked for it;
// the lock-wait handler lets the window show that it waits.
class FileLock {
 public:
  FileLock(int fd, const std::string& path) : fd_(fd) {
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    auto lastTick = std::chrono::steady_clock::now();
    bool waiting = false;
    auto endWait = [&] {
      if (waiting && lockWaitHandler) lockWaitHandler(DbfFile::LockWait::End);
    };
    while (true) {
      int error = 0;
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
      } else if (!setRecordLock(fd_, F_WRLCK, command_)) {
        error = errno;
        ::flock(fd_, LOCK_UN);
      } else {
        break;
      }
      if (error == EINTR) continue;
      if (!lockBusy(error)) {
        endWait();
        throw EngineError(path + ruText(": не удалось заблокировать таблицу (") + systemErrorText(error) + ")");
      }
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) {
        endWait();
        throw EngineError(path + ruText(": таблица занята другой программой, запись не выполнена"));
      }
      if (!waiting) {
        waiting = true;
        if (lockWaitHandler) lockWaitHandler(DbfFile::LockWait::Begin);
      } else if (now - lastTick >= std::chrono::milliseconds(30)) {
        lastTick = now;
        if (lockWaitHandler) lockWaitHandler(DbfFile::LockWait::Tick);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    endWait();
  }
  ~FileLock() {
    if (command_ != 0) setRecordLock(fd_, F_UNLCK, command_);
    ::flock(fd_, LOCK_UN);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
  int command_ = F_OFD_SETLK;
};

// "aqua | вода": a record's values as a user reads them in a message.
std::string joinedValues(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += (out.empty() ? "" : " | ") + v;
  return out;
}

class PosixDbfFile final : public DbfFile {
 public:
  PosixDbfFile(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
    int fd = openFile(path_, mode_ == Mode::ReadWrite ? O_RDWR : O_RDONLY);
    try {
      load(fd);
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (mode_ == Mode::ReadWrite) {
      fd_ = fd;  // kept for the writes; closed by the destructor
    } else {
      ::close(fd);
    }
  }

  ~PosixDbfFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  const std::string& path() const override { return path_; }
  const std::vector<DbfField>& fields() const override { return layout_.fields; }

  int fieldIndex(std::string_view name) const override {
    for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
      if (sameNameNoCase(layout_.fields[i].name, name)) return static_cast<int>(i);
    }
    return -1;
  }

  std::uint32_t recordCount() const override { return layout_.recordCount; }

  void reload() override {
    if (fd_ >= 0) {
      if (!reopenIfReplaced()) load(fd_);
      return;
    }
    int fd = openFile(path_, O_RDONLY);
    try {
      load(fd);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
  }

  bool isDeleted(std::uint32_t record) const override {
    checkRecord(record);
    return recordData(record)[0] != kLiveFlag;
  }

  std::string value(std::uint32_t record, int field) const override {
    checkRecord(record);
    if (field < 0 || field >= static_cast<int>(layout_.fields.size()))
      throw EngineError(path_ + ruText(": нет поля с номером ") + std::to_string(field));
    const DbfField& f = layout_.fields[static_cast<std::size_t>(field)];
    const char* begin = recordData(record) + 1 + f.offset;
    const char* end = begin + f.length;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\0')) --end;
    return std::string(begin, end);
  }

  void writeRecord(std::uint32_t record, const std::vector<std::string>& values) override {
    checkWritable();
    checkRecord(record);
    std::string image(recordData(record), layout_.recordLength);
    fillValues(image, values);
    if (image[0] != kLiveFlag) throw EngineError(path_ + ruText(": запись удалена, изменение не записано"));
    {
      FileLock lock(fd_, path_);
      checkRecordOnDisk(record, ruText("изменение не записано"));
      writeAll(fd_, image.data() + 1, image.size() - 1, recordOffset(record) + 1, path_);
      touchDate();
      syncFile(fd_, path_);
    }
    std::memcpy(mutableRecordData(record) + 1, image.data() + 1, image.size() - 1);
  }

  std::uint32_t appendRecord(const std::vector<std::string>& values) override {
    checkWritable();
    std::string image(layout_.recordLength, ' ');
    for (const DbfField& f : layout_.systemFields)
      std::memset(image.data() + 1 + f.offset, 0, static_cast<std::size_t>(f.length));
    fillValues(image, values);

    std::uint32_t number;
    {
      FileLock lock(fd_, path_);
      number = recordsOnDisk();
      std::string tail = image;
      tail.push_back(kEndOfFile);
      // What the append covers, so that a write cut short (a full disk) can
      // be undone and no other reader ever sees a partial record.
      const off_t at = recordOffset(number);
      struct stat st {};
      if (::fstat(fd_, &st) != 0)
        throw EngineError(path_ + ruText(": не удалось прочитать (") + systemError() + ")");
      std::string covered(static_cast<std::size_t>(
                              std::clamp<off_t>(st.st_size - at, 0, static_cast<off_t>(tail.size()))),
                          '\0');
      char oldHeader[7];
      if (::pread(fd_, covered.data(), covered.size(), at) != static_cast<ssize_t>(covered.size()) ||
          ::pread(fd_, oldHeader, sizeof oldHeader, 1) != static_cast<ssize_t>(sizeof oldHeader))
        throw EngineError(path_ + ruText(": не удалось прочитать (") + systemError() + ")");
      try {
        writeAll(fd_, tail.data(), tail.size(), at, path_);
        // The record is on disk before the count that makes it part of the table.
        if (::fdatasync(fd_) != 0)
          throw EngineError(path_ + ruText(": не удалось записать на диск (") + systemError() + ")");
        char header[7];
        todayDate(header);
        writeLe32(header + 3, number + 1);
        writeAll(fd_, header, sizeof header, 1, path_);
        syncFile(fd_, path_);
      } catch (...) {
        // Best effort: put back what stood there and cut what was added.
        (void)!::pwrite(fd_, oldHeader, sizeof oldHeader, 1);
        (void)!::pwrite(fd_, covered.data(), covered.size(), at);
        (void)!::ftruncate(fd_, st.st_size);
        ::fsync(fd_);
        throw;
      }
    }

    if (number == layout_.recordCount) {
      bytes_.resize(layout_.headerLength + std::size_t(number) * layout_.recordLength);
      bytes_ += image;
      layout_.recordCount = layout_.headerCount = number + 1;
    } else {
      load(fd_);  // others appended meanwhile: take their rows too
    }
    return number;
  }

  bool reopenIfReplaced() override {
    if (fd_ < 0) return false;  // read-only handles open the name again at every reload
    struct stat byName {}, byHandle {};
    if (::stat(path_.c_str(), &byName) != 0 || ::fstat(fd_, &byHandle) != 0) return false;
    if (byName.st_dev == byHandle.st_dev && byName.st_ino == byHandle.st_ino) return false;
    int fd = openFile(path_, O_RDWR);
    try {
      load(fd);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd_);
    fd_ = fd;
    return true;
  }

  void markDeleted(std::uint32_t record) override {
    checkWritable();
    checkRecord(record);
    {
      FileLock lock(fd_, path_);
      checkRecordOnDisk(record, ruText("запись не удалена"));
      writeAll(fd_, &kDeletedFlag, 1, recordOffset(record), path_);
      touchDate();
      syncFile(fd_, path_);
    }
    mutableRecordData(record)[0] = kDeletedFlag;
  }

 private:
  void load(int fd) {
    std::string bytes = readAll(fd, path_);
    DbfLayout layout = parseDbfLayout(bytes.data(), bytes.size(), path_);
    if (layout.recordCount != layout.headerCount || layout.badFlags > 0)
      reportDamage(path_, DbfDamage{layout.recordCount, layout.headerCount, layout.badFlags});
    bytes_ = std::move(bytes);
    layout_ = std::move(layout);
  }

  // Before a record is changed or deleted, with the lock held: the table must
  // be the one this handle read, and the record what it read. Another
  // program's change of this record alone is a RecordChangedError; a table
  // that changed as a whole (another structure, records gone, another file
  // copied or renamed over it, other records changed along with this one) is
  // read again and refused with TableChangedError. `refused` ends the message
  // ("изменение не записано").
  void checkRecordOnDisk(std::uint32_t record, const std::string& refused) {
    std::string header(layout_.headerLength, '\0');
    bool sameTable = readExactly(fd_, header.data(), header.size(), 0) && sameStructure(header);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
      throw EngineError(path_ + ruText(": не удалось прочитать (") + systemError() + ")");
    const std::size_t needed = layout_.headerLength + std::size_t(layout_.recordCount) * layout_.recordLength;
    if (sameTable) {
      const std::uint32_t diskCount = readLe32(header.data() + 4);
      sameTable = static_cast<std::uint64_t>(st.st_size) >= needed &&
                  diskCount >= std::min(layout_.headerCount, layout_.recordCount);
    }
    struct stat byName {};
    if (sameTable && ::stat(path_.c_str(), &byName) == 0 &&
        (byName.st_dev != st.st_dev || byName.st_ino != st.st_ino))
      sameTable = false;
    std::string disk;
    if (sameTable) {
      disk.resize(needed - layout_.headerLength);
      if (!readExactly(fd_, disk.data(), disk.size(), layout_.headerLength))
        throw EngineError(path_ + ruText(": не удалось прочитать (") +
                          (errno ? systemError() : ruText("файл слишком короткий")) + ")");
    }
    const std::size_t length = layout_.recordLength;
    const char* ours = recordData(0);
    auto differs = [&](std::uint32_t r) { return std::memcmp(disk.data() + r * length, ours + r * length, length) != 0; };
    const bool recordDiffers = sameTable && differs(record);
    if (sameTable && recordDiffers) {
      for (std::uint32_t r = 0; r < layout_.recordCount && sameTable; ++r) sameTable = r == record || !differs(r);
    }
    if (!sameTable) {
      if (!reopenIfReplaced()) load(fd_);
      throw TableChangedError(path_ + ruText(": таблицу изменила другая программа (заменила ее или удалила "
                                             "из нее записи); таблица перечитана, ") + refused);
    }
    if (!recordDiffers) return;
    // Another program changed the record: hold it as it stands now.
    std::memcpy(mutableRecordData(record), disk.data() + std::size_t(record) * length, length);
    if (recordData(record)[0] != kLiveFlag)
      throw RecordChangedError(path_ + ruText(": запись удалена другой программой, ") + refused, {}, true);
    std::vector<std::string> current;
    for (std::size_t f = 0; f < layout_.fields.size(); ++f) current.push_back(value(record, static_cast<int>(f)));
    throw RecordChangedError(path_ + ruText(": запись изменена другой программой, ") + refused +
                                 ruText(". Сейчас в ней: «") + joinedValues(current) + ruText("»"),
                             current, false);
  }

  // Whether a header read from disk describes the table this handle read: all
  // but the date of the last change and the record count.
  bool sameStructure(const std::string& header) const {
    const std::string& ours = bytes_;
    if (header.size() != layout_.headerLength || ours.size() < header.size()) return false;
    return header[0] == ours[0] && std::memcmp(header.data() + 8, ours.data() + 8, header.size() - 8) == 0;
  }

  const char* recordData(std::uint32_t record) const {
    return bytes_.data() + layout_.headerLength + std::size_t(record) * layout_.recordLength;
  }
  char* mutableRecordData(std::uint32_t record) {
    return bytes_.data() + layout_.headerLength + std::size_t(record) * layout_.recordLength;
  }
  off_t recordOffset(std::uint32_t record) const {
    return static_cast<off_t>(layout_.headerLength) + static_cast<off_t>(record) * layout_.recordLength;
  }

  void checkRecord(std::uint32_t record) const {
    if (record >= layout_.recordCount)
      throw EngineError(path_ + ruText(": запись ") + std::to_string(record + 1) + ruText(" не существует"));
  }

  void checkWritable() const {
    if (mode_ != Mode::ReadWrite) throw EngineError(path_ + ruText(": таблица открыта только для чтения"));
  }

  // Puts the values into a record image, padded with blanks; refuses the whole
  // record when a value does not fit, before anything is written.
  void fillValues(std::string& image, const std::vector<std::string>& values) const {
    const auto& fields = layout_.fields;
    if (values.size() != fields.size())
      throw EngineError(path_ + ruText(": передано значений: ") + std::to_string(values.size()) +
                        ruText(", а полей в таблице: ") + std::to_string(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (values[i].size() > static_cast<std::size_t>(fields[i].length))
        throw EngineError(valueTooLongText(path_, fields[i].name, values[i].size(), fields[i].length));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      char* dest = image.data() + 1 + fields[i].offset;
      std::memset(dest, ' ', static_cast<std::size_t>(fields[i].length));
      std::memcpy(dest, values[i].data(), values[i].size());
    }
  }

  // The number of whole records on disk under the header's count: the place of
  // the next record. Called with the lock held; the header may have changed
  // since our last read.
  std::uint32_t recordsOnDisk() {
    char header[12];
    if (!readExactly(fd_, header, sizeof header, 0))
      throw EngineError(path_ + ruText(": не удалось прочитать заголовок (") +
                        (errno ? systemError() : ruText("файл слишком короткий")) + ")");
    if (readLe16(header + 8) != layout_.headerLength || readLe16(header + 10) != layout_.recordLength)
      throw EngineError(path_ + ruText(": структура таблицы изменилась, пока таблица была открыта"));
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
      throw EngineError(path_ + ruText(": не удалось прочитать (") + systemError() + ")");
    std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
    std::uint64_t present =
        size > layout_.headerLength ? (size - layout_.headerLength) / layout_.recordLength : 0;
    std::uint32_t count = readLe32(header + 4);
    if (present <= count) return static_cast<std::uint32_t>(present);
    // Records past the count (an append whose count never reached the disk)
    // are kept: the new record goes after them.
    std::string tail(static_cast<std::size_t>(size - recordOffset(count)), '\0');
    if (!readExactly(fd_, tail.data(), tail.size(), recordOffset(count)))
      throw EngineError(path_ + ruText(": не удалось прочитать (") +
                        (errno ? systemError() : ruText("файл слишком короткий")) + ")");
    return count + recordsPresent(tail.data(), tail.size(), layout_.recordLength, 0);
  }

  void touchDate() {
    char date[3];
    todayDate(date);
    writeAll(fd_, date, sizeof date, 1, path_);
  }

  std::string path_;
  Mode mode_;
  int fd_ = -1;
  std::string bytes_;  // the whole file as last read, kept in step with our writes
  DbfLayout layout_;
};

std::string headerFor(const std::string& path, const std::vector<DbfColumnSpec>& columns) {
  if (columns.empty()) throw EngineError(path + ruText(": в таблице должно быть хотя бы одно поле"));
  std::size_t headerLength = 32 + 32 * columns.size() + 1;
  std::size_t recordLength = 1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const DbfColumnSpec& c = columns[i];
    if (c.name.empty() || c.name.size() > 10 || c.name.find('\0') != std::string::npos)
      throw EngineError(path + ruText(": имя поля «") + c.name +
                        ruText("» должно быть длиной от 1 до 10 символов"));
    if (c.length < 1 || c.length > kMaxFieldLength)
      throw EngineError(path + ruText(": ширина поля ") + c.name + ruText(" должна быть от 1 до ") +
                        std::to_string(kMaxFieldLength) + ruText(" символов"));
    for (std::size_t j = 0; j < i; ++j) {
      if (sameNameNoCase(columns[j].name, c.name))
        throw EngineError(path + ruText(": имя поля ") + c.name + ruText(" повторяется"));
    }
    recordLength += static_cast<std::size_t>(c.length);
  }
  if (headerLength > 0xFFFF || recordLength > 0xFFFF)
    throw EngineError(path + ruText(": слишком много полей для таблицы DBF"));

  std::string header(headerLength + 1, '\0');
  header[0] = static_cast<char>(kFoxPro2Version);
  todayDate(header.data() + 1);
  writeLe32(header.data() + 4, 0);
  writeLe16(header.data() + 8, static_cast<std::uint16_t>(headerLength));
  writeLe16(header.data() + 10, static_cast<std::uint16_t>(recordLength));
  header[29] = static_cast<char>(kCodePageWindows1251);
  std::uint32_t displacement = 1;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    char* d = header.data() + 32 + 32 * i;
    std::string name = upperAscii(columns[i].name);
    std::memcpy(d, name.data(), name.size());
    d[11] = 'C';
    writeLe32(d + 12, displacement);
    d[16] = static_cast<char>(columns[i].length);
    displacement += static_cast<std::uint32_t>(columns[i].length);
  }
  header[headerLength - 1] = 0x0D;
  header[headerLength] = kEndOfFile;
  return header;
}

void syncFolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void DbfFile::setLockWait(std::chrono::milliseconds wait) { lockWait = wait; }

void DbfFile::setLockWaitHandler(LockWaitHandler handler) { lockWaitHandler = std::move(handler); }

std::string DbfDamage::text() const {
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  if (read < promised)
    add(ruText("записей прочитано ") + std::to_string(read) + ruText(" из ") + std::to_string(promised) +
        ruText(", остальные недоступны"));
  if (read > promised)
    add(ruText("в заголовке записей ") + std::to_string(promised) + ruText(", а в файле ") +
        std::to_string(read) + ruText("; прочитаны все, что есть в файле"));
  if (badFlags > 0)
    add(ruText("у записей (") + std::to_string(badFlags) +
        ruText(") испорчен признак удаления, они не показываются и не изменяются"));
  return out;
}

std::string DbfFile::whyNotWritable(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0) return {};
  return systemError();
}

void DbfFile::setDamageHandler(DamageHandler handler) {
  std::lock_guard<std::mutex> guard(damageMutex);
  damageHandler = std::move(handler);
  damageReported.clear();
}

void DbfFile::scan(const std::string& path,
                   const std::function<void(const std::vector<DbfField>&, std::uint64_t records)>& begin,
                   const std::function<void(const char* record)>& live) {
  int fd = openFile(path, O_RDONLY);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
  if (S_ISDIR(st.st_mode)) throw EngineError(path + ruText(": это не таблица DBF (это папка)"));
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);

  // The header first: its length stands in its fixed part.
  std::string header(static_cast<std::size_t>(std::min<std::uint64_t>(size, 32)), '\0');
  if (!readExactly(fd, header.data(), header.size(), 0))
    throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
  if (header.size() == 32) {
    const std::uint64_t headerLength = std::min<std::uint64_t>(readLe16(header.data() + 8), size);
    header.resize(static_cast<std::size_t>(std::max<std::uint64_t>(headerLength, 32)));
    if (!readExactly(fd, header.data(), header.size(), 0))
      throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
  }
  const DbfLayout layout = parseDbfLayout(header.data(), header.size(), path);
  const std::size_t length = layout.recordLength;
  const std::uint64_t whole = (size - layout.headerLength) / length;
  begin(layout.fields, whole);

  // Then the records, a block at a time, counted as parseDbfLayout counts them.
  const std::size_t perBlock = std::max<std::size_t>(1, (64 * 1024) / length);
  std::string block;
  std::uint32_t read = 0, badFlags = 0;
  bool ended = false;
  for (std::uint64_t first = 0; first < whole && !ended; first += perBlock) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(perBlock, whole - first));
    block.resize(count * length);
    if (!readExactly(fd, block.data(), block.size(), static_cast<off_t>(layout.headerLength + first * length))) {
      if (errno) throw EngineError(path + ruText(": не удалось прочитать (") + systemError() + ")");
      break;  // the file shrank meanwhile
    }
    for (std::size_t i = 0; i < count; ++i) {
      const char* record = block.data() + i * length;
      if (first + i >= layout.headerCount && !isSoundFlag(record[0])) {
        ended = true;  // past the count, only sound records follow an append
        break;
      }
      ++read;
      if (record[0] == kLiveFlag) {
        live(record);
      } else if (record[0] != kDeletedFlag) {
        ++badFlags;
      }
    }
  }
  if (read != layout.headerCount || badFlags > 0) reportDamage(path, DbfDamage{read, layout.headerCount, badFlags});
}

std::unique_ptr<DbfFile> DbfFile::open(const std::string& path, Mode mode) {
  return std::make_unique<PosixDbfFile>(path, mode);
}

// The table is written complete into a temporary file beside the target and
// then put in place, so no half-written table ever carries the target's name.
void DbfFile::create(const std::string& path, const std::vector<DbfColumnSpec>& columns, bool replace) {
  std::string header = headerFor(path, columns);
  struct stat st {};
  if (!replace && ::stat(path.c_str(), &st) == 0) throw EngineError(path + ruText(": таблица уже существует"));

  std::string temp = path + ".tmp.XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) throw EngineError(path + ruText(": не удалось создать (") + systemError() + ")");
  try {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    writeAll(fd, header.data(), header.size(), 0, path);
    syncFile(fd, path);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);

  if (replace) {
    if (::rename(temp.c_str(), path.c_str()) != 0) {
      std::string why = systemError();
      ::unlink(temp.c_str());
      throw EngineError(path + ruText(": не удалось создать (") + why + ")");
    }
  } else {
    // link() fails when the name exists, so a table made meanwhile by another
    // process is not overwritten.
    if (::link(temp.c_str(), path.c_str()) != 0) {
      bool exists = errno == EEXIST;
      std::string why = systemError();
      ::unlink(temp.c_str());
      throw EngineError(path + (exists ? ruText(": таблица уже существует")
                                       : ruText(": не удалось создать (") + why + ")"));
    }
    ::unlink(temp.c_str());
  }
  syncFolderOf(path);
}

}  // namespace quelmo::data
