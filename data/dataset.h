// A data set: a source of rows with a current row, as the windows see it.
// Query (a result list of the engine) and Table (one DBF file, editable) derive
// from it. The grid and the navigator of the windows work on this interface
// alone, and learn of changes through listeners.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine_error.h"

namespace quelmo::data {

class DataSet {
 public:
  // What a listener is told. Reset: opened, closed or re-read (rows, fields and
  // the current row may all have changed). Current: the current row moved.
  // Row: the current row's values or edit state changed, no rows added or removed.
  enum class Change { Reset, Current, Row };
  using Listener = std::function<void(Change)>;

  // Browse: rows are shown as stored. Edit: the current row is being changed.
  // Insert: a new row, not yet in the file, stands at the current position.
  enum class State { Inactive, Browse, Edit, Insert };

  DataSet() = default;
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;
  virtual ~DataSet() = default;

  bool active() const { return state() != State::Inactive; }
  virtual State state() const = 0;

  // The exact number of rows. Throws EngineError when the data set is closed.
  int recordCount() const;
  // The current row, 0-based; -1 when closed or empty.
  int recNo() const { return active() ? current_ : -1; }
  // bof: the last move tried to go before the first row; eof: past the last.
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }

  // Moves: do nothing while closed. Moving leaves Edit or Insert state through
  // leaveRow() first (a Table posts the pending row, as a grid does when the
  // user moves to another row).
  void first();
  void prior();
  void next();
  void last();
  void moveBy(int n);
  void moveTo(int row);

  int fieldCount() const;
  std::string fieldName(int field) const;
  // Index of the field named so, without regard to case; -1 if none.
  int fieldIndex(std::string_view name) const;

  // Text of a field of the current row, without padding blanks. Throws
  // EngineError when closed or the field does not exist ("Поле не найдено: X").
  // An empty data set gives empty texts.
  std::string fieldText(std::string_view name) const;
  std::string fieldText(int field) const;
  // Text of any row (for views). Rows outside the range give an empty text.
  std::string text(int row, int field) const;

  int addListener(Listener listener);
  void removeListener(int id);

 protected:
  // Implementations provide rows and fields of the open data set.
  virtual int rowCount() const = 0;
  virtual std::vector<std::string> fieldNames() const = 0;
  virtual std::string cell(int row, int field) const = 0;
  // Called before every move away from the current row; a Table posts its
  // pending edit here. The default does nothing.
  virtual void leaveRow() {}

  // For implementations: set the cursor after open, close or re-read, and tell listeners.
  void resetCursor(int row);
  void notify(Change change);
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;

 private:
  void setCurrent(int row, bool bof, bool eof);
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace quelmo::data
