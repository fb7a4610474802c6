// Table: one DBF table opened for shared reading and writing, as an editable
// data set. Rows stand in the table's own record order; deleted records are not
// shown. Every post and delete reaches the file before the call returns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/dataset.h"
#include "data/dbf_file.h"

namespace quelmo::data {

class Table : public DataSet {
 public:
  Table();
  ~Table() override;

  // The table's name without suffix ("ruslatx"); the file is name + ".dbf".
  // A name that already ends in ".dbf" is taken as it is. Only while closed.
  void setTableName(const std::string& name);
  const std::string& tableName() const { return name_; }
  void setDirectory(const std::string& directory) { directory_ = directory; }
  // When read-only, the editing calls throw EngineError.
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool readOnly() const { return readOnly_; }

  void open();   // throws EngineError; stays closed on failure
  void close();  // a pending edit or insert is dropped, not written

  State state() const override;

  // Width of a field in the file, in bytes.
  int fieldWidth(int field) const;

  // Editing. insert() puts an empty row at the current position (append() at
  // the end) in Insert state; edit() puts the current row in Edit state;
  // setFieldText() changes the pending row (only in Edit or Insert state; a
  // value longer than the field is refused); post() writes it: an edited row in
  // place, an inserted row appended to the file. cancel() drops the pending
  // change. deleteRecord() marks the current row deleted in the file.
  // refresh() re-reads the file (the file the name points to now, when another
  // one was put in its place), keeping the current position where it can.
  //
  // Another program's change is never written over unseen: when the edited
  // record changed on disk, post() writes nothing, keeps the row in Edit state
  // with what was typed and says what the file holds now (a second post
  // writes it knowingly); when the record was deleted there, or the table was
  // replaced or packed, the rows are read again and the message carries the
  // typed text. A deletion is refused alike.
  void insert();
  void append();
  void edit();
  void setFieldText(int field, const std::string& value);
  void post();
  void cancel();
  void deleteRecord();
  void refresh();

  // Whether the pending inserted row is still untouched (no field set).
  bool insertUntouched() const;

 protected:
  int rowCount() const override;
  std::vector<std::string> fieldNames() const override;
  std::string cell(int row, int field) const override;
  void leaveRow() override;  // posts a pending edit or insert

 private:
  void rowsChanged();
  struct Impl;
  std::string name_;
  std::string directory_;
  bool readOnly_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quelmo::data
