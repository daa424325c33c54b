#pragma once

#include <stdexcept>
#include <string>

namespace ob::addin {

// A call into the host editor that failed. The text is the description the add-in shows after the
// name of the procedure that met it.
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& description) : std::runtime_error(description) {}
};

}  // namespace ob::addin
