// Query: the read-only result list of one query text, as a data set.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/dataset.h"
#include "data/query_engine.h"

namespace quelmo::data {

class Query : public DataSet {
 public:
  Query() = default;
  ~Query() override;

  // The text as lines; the engine receives each line followed by CR LF.
  const std::vector<std::string>& lines() const { return lines_; }
  void clearLines();
  // Sets the lines; a text holding line breaks (CR LF or LF) is split at them.
  void setText(const std::string& text);
  void addLine(const std::string& line);
  std::string text() const;  // every line followed by CR LF
  using DataSet::text;       // the text of a row's field

  // Tables are looked up in this folder; empty means the current directory.
  void setDirectory(const std::string& directory) { directory_ = directory; }

  // Runs the text. On failure the query stays closed and the EngineError propagates.
  void open();
  void close();

  State state() const override { return result_ ? State::Browse : State::Inactive; }

 protected:
  int rowCount() const override;
  std::vector<std::string> fieldNames() const override;
  std::string cell(int row, int field) const override;

 private:
  std::vector<std::string> lines_;
  std::string directory_;
  std::shared_ptr<const ResultSet> result_;
};

}  // namespace quelmo::data
