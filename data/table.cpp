#include "data/table.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "data/ru_text.h"

namespace quelmo::data {

namespace {

bool endsWithDbf(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c); });
  return tail == ".dbf";
}

std::string joined(const std::vector<std::string>& values) {
  std::string out;
  for (const std::string& v : values) out += (out.empty() ? "" : " | ") + v;
  return out;
}

void requireOpen(const void* impl) {
  if (!impl) throw EngineError(ruText("Набор данных закрыт"));
}

void requireWritable(bool readOnly, const DbfFile& file) {
  if (readOnly) throw EngineError(file.path() + ruText(": таблица открыта только для чтения"));
}

}  // namespace

// The rows are the physical records not marked deleted, in record order. A
// pending row (Edit or Insert) lives here until it is posted or dropped; an
// inserted row stands at `pendingRow` between the stored rows.
struct Table::Impl {
  std::unique_ptr<DbfFile> file;
  std::vector<std::uint32_t> rows;  // physical record of each row
  State state = State::Browse;
  std::vector<std::string> pending;
  bool touched = false;
  int pendingRow = -1;

  void readRows() {
    rows.clear();
    std::uint32_t n = file->recordCount();
    rows.reserve(n);
    for (std::uint32_t r = 0; r < n; ++r) {
      if (!file->isDeleted(r)) rows.push_back(r);
    }
  }

  int rowOf(std::uint32_t record) const {
    auto it = std::lower_bound(rows.begin(), rows.end(), record);
    return it != rows.end() && *it == record ? static_cast<int>(it - rows.begin()) : -1;
  }

  std::vector<std::string> blankRow() const { return std::vector<std::string>(file->fields().size()); }

  std::vector<std::string> rowValues(int row) const {
    std::vector<std::string> values;
    for (std::size_t f = 0; f < file->fields().size(); ++f)
      values.push_back(file->value(rows[static_cast<std::size_t>(row)], static_cast<int>(f)));
    return values;
  }

  void dropPending() {
    state = State::Browse;
    pending.clear();
    touched = false;
    pendingRow = -1;
  }
};

Table::Table() = default;
Table::~Table() = default;

void Table::setTableName(const std::string& name) {
  if (impl_) throw EngineError(ruText("Нельзя сменить имя открытой таблицы ") + name_);
  name_ = name;
}

Table::State Table::state() const { return impl_ ? impl_->state : State::Inactive; }

void Table::open() {
  if (impl_) return;
  std::string file = endsWithDbf(name_) ? name_ : name_ + ".dbf";
  std::string path = directory_.empty() ? file : directory_ + "/" + file;
  auto impl = std::make_unique<Impl>();
  impl->file = DbfFile::open(path, readOnly_ ? DbfFile::Mode::ReadOnly : DbfFile::Mode::ReadWrite);
  impl->readRows();
  impl_ = std::move(impl);
  resetCursor(0);
}

void Table::close() {
  if (!impl_) return;
  impl_.reset();
  resetCursor(-1);
}

int Table::fieldWidth(int field) const {
  if (!impl_) return 0;
  const auto& fields = impl_->file->fields();
  if (field < 0 || field >= static_cast<int>(fields.size())) return 0;
  return fields[static_cast<std::size_t>(field)].length;
}

int Table::rowCount() const {
  if (!impl_) return 0;
  return static_cast<int>(impl_->rows.size()) + (impl_->state == State::Insert ? 1 : 0);
}

std::vector<std::string> Table::fieldNames() const {
  std::vector<std::string> names;
  if (!impl_) return names;
  for (const DbfField& f : impl_->file->fields()) names.push_back(f.name);
  return names;
}

std::string Table::cell(int row, int field) const {
  if (!impl_ || row < 0 || field < 0 || field >= static_cast<int>(impl_->file->fields().size()))
    return {};
  const Impl& d = *impl_;
  if (d.state == State::Insert) {
    if (row == d.pendingRow) return d.pending[static_cast<std::size_t>(field)];
    if (row > d.pendingRow) --row;
  } else if (d.state == State::Edit && row == current_) {
    return d.pending[static_cast<std::size_t>(field)];
  }
  if (row >= static_cast<int>(d.rows.size())) return {};
  return d.file->value(d.rows[static_cast<std::size_t>(row)], field);
}

void Table::insert() {
  requireOpen(impl_.get());
  requireWritable(readOnly_, *impl_->file);
  leaveRow();
  int at = current_ < 0 ? 0 : current_;
  impl_->pending = impl_->blankRow();
  impl_->touched = false;
  impl_->pendingRow = at;
  impl_->state = State::Insert;
  resetCursor(at);
}

void Table::append() {
  requireOpen(impl_.get());
  requireWritable(readOnly_, *impl_->file);
  leaveRow();
  int at = static_cast<int>(impl_->rows.size());
  impl_->pending = impl_->blankRow();
  impl_->touched = false;
  impl_->pendingRow = at;
  impl_->state = State::Insert;
  resetCursor(at);
}

void Table::edit() {
  requireOpen(impl_.get());
  if (impl_->state != State::Browse) return;
  requireWritable(readOnly_, *impl_->file);
  // As with the grid's edit button on an empty table: there is no row to change, so add one.
  if (impl_->rows.empty()) {
    append();
    return;
  }
  impl_->pending = impl_->rowValues(current_);
  impl_->touched = false;
  impl_->state = State::Edit;
  notify(Change::Row);
}

void Table::setFieldText(int field, const std::string& value) {
  requireOpen(impl_.get());
  Impl& d = *impl_;
  if (d.state != State::Edit && d.state != State::Insert)
    throw EngineError(d.file->path() + ruText(": строка не редактируется"));
  const auto& fields = d.file->fields();
  if (field < 0 || field >= static_cast<int>(fields.size()))
    throw EngineError(ruText("Нет поля с номером ") + std::to_string(field));
  const DbfField& f = fields[static_cast<std::size_t>(field)];
  if (value.size() > static_cast<std::size_t>(f.length))
    throw EngineError(valueTooLongText(d.file->path(), f.name, value.size(), f.length));
  d.pending[static_cast<std::size_t>(field)] = value;
  d.touched = true;
  notify(Change::Row);
}

void Table::post() {
  requireOpen(impl_.get());
  Impl& d = *impl_;
  if (d.state != State::Browse && d.file->reopenIfReplaced()) {
    // The table was replaced on disk. A new row goes into the file the name
    // points to now; an edited row cannot: its record may be another row there.
    d.readRows();
    if (d.state == State::Edit) {
      std::string lost = joined(d.pending);
      d.dropPending();
      resetCursor(std::min(current_, static_cast<int>(d.rows.size()) - 1));
      throw EngineError(d.file->path() + ruText(": таблица заменена другой программой и перечитана; "
                                                "изменение не записано: ") + lost);
    }
    d.pendingRow = std::min(d.pendingRow, static_cast<int>(d.rows.size()));
  }
  if (d.state == State::Edit) {
    const std::string typed = ruText("Ваш текст: «") + joined(d.pending) + ruText("»");
    try {
      d.file->writeRecord(d.rows[static_cast<std::size_t>(current_)], d.pending);
    } catch (const RecordChangedError& changed) {
      if (changed.deleted) {
        // The row is gone from the file: what was typed survives in the message.
        d.dropPending();
        rowsChanged();
        throw EngineError(std::string(changed.what()) + ". " + typed);
      }
      // The typed text stays in the row; saving it again writes it over the
      // other program's text, which the message shows, and cancelling shows
      // that text in the row.
      notify(Change::Row);
      throw EngineError(std::string(changed.what()) + ruText(". Ваш текст остался в строке: сохраните ее еще раз, "
                                                             "чтобы записать его вместо этого, или отмените правку"));
    } catch (const TableChangedError& changed) {
      d.dropPending();
      rowsChanged();
      throw EngineError(std::string(changed.what()) + ". " + typed);
    }
    d.dropPending();
    notify(Change::Row);
  } else if (d.state == State::Insert) {
    std::uint32_t record = d.file->appendRecord(d.pending);
    d.dropPending();
    // Re-read: other processes may have appended or deleted meanwhile. The row
    // is written either way, so a failed re-read must not leave it pending.
    std::exception_ptr failure;
    try {
      d.file->reload();
    } catch (...) {
      failure = std::current_exception();
    }
    d.readRows();
    int row = d.rowOf(record);
    resetCursor(row >= 0 ? row : current_);
    if (failure) std::rethrow_exception(failure);
  }
}

void Table::cancel() {
  if (!impl_) return;
  Impl& d = *impl_;
  if (d.state == State::Edit) {
    d.dropPending();
    notify(Change::Row);
  } else if (d.state == State::Insert) {
    int at = d.pendingRow;
    d.dropPending();
    resetCursor(at);
  }
}

void Table::deleteRecord() {
  requireOpen(impl_.get());
  Impl& d = *impl_;
  if (d.state == State::Insert) {  // the row is not in the file yet
    cancel();
    return;
  }
  requireWritable(readOnly_, *d.file);
  if (d.rows.empty() || current_ < 0)
    throw EngineError(d.file->path() + ruText(": нет записи для удаления"));
  if (d.file->reopenIfReplaced()) {
    d.dropPending();
    d.readRows();
    resetCursor(std::min(current_, static_cast<int>(d.rows.size()) - 1));
    throw EngineError(d.file->path() + ruText(": таблица заменена другой программой и перечитана; "
                                              "запись не удалена"));
  }
  try {
    d.file->markDeleted(d.rows[static_cast<std::size_t>(current_)]);
  } catch (const RecordChangedError&) {
    // The row now shows what the other program left in it.
    d.dropPending();
    rowsChanged();
    throw;
  } catch (const TableChangedError&) {
    d.dropPending();
    rowsChanged();
    throw;
  }
  d.dropPending();
  d.rows.erase(d.rows.begin() + current_);
  resetCursor(current_);
}

void Table::refresh() {
  requireOpen(impl_.get());
  leaveRow();
  Impl& d = *impl_;
  std::uint32_t record = current_ >= 0 && current_ < static_cast<int>(d.rows.size())
                             ? d.rows[static_cast<std::size_t>(current_)]
                             : 0;
  bool hadRow = current_ >= 0 && current_ < static_cast<int>(d.rows.size());
  d.file->reload();
  d.readRows();
  int row = hadRow ? d.rowOf(record) : -1;
  resetCursor(row >= 0 ? row : current_);
}

// After the file was read again under the rows: the current row stays on its
// record where it still is a row, else on the same position.
void Table::rowsChanged() {
  Impl& d = *impl_;
  std::uint32_t record = current_ >= 0 && current_ < static_cast<int>(d.rows.size())
                             ? d.rows[static_cast<std::size_t>(current_)]
                             : UINT32_MAX;
  d.readRows();
  int row = record != UINT32_MAX ? d.rowOf(record) : -1;
  resetCursor(row >= 0 ? row : std::min(current_, static_cast<int>(d.rows.size()) - 1));
}

bool Table::insertUntouched() const { return impl_ && impl_->state == State::Insert && !impl_->touched; }

// Moving away from a pending row writes it, as a grid does; a row that was
// never changed is dropped instead (an untouched new row leaves no empty record).
void Table::leaveRow() {
  if (!impl_) return;
  Impl& d = *impl_;
  if (d.state == State::Browse) return;
  if (d.touched) {
    post();
  } else {
    cancel();
  }
}

}  // namespace quelmo::data
