// The one exception type of the table and query engine. Its message is meant for
// the user: it names the file, the token or the record that is at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace quelmo::data {

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quelmo::data
