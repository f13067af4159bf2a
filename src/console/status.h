#pragma once
// The one error value of the printer ports and the storage: success, or the
// message a run ends with ("Disk full", "Device Fault", ...) together with the
// place in the source that raised it, which the error line's location code
// shows.

#include <string>
#include <utility>

#include "console/source_line.h"

namespace football {

class [[nodiscard]] Status {
 public:
  Status() = default;  // success

  static Status failure(std::string message, SourceLine where = SourceLine::here()) {
    Status s;
    s.message_ = std::move(message);
    s.where_ = where;
    return s;
  }

  // A failure the system reported, keeping its error number for tools that
  // show the system's own words for it.
  static Status system_failure(std::string message, int error_number,
                               SourceLine where = SourceLine::here()) {
    Status s = failure(std::move(message), where);
    s.error_number_ = error_number;
    return s;
  }

  bool ok() const { return message_.empty(); }
  int error_number() const { return error_number_; }  // 0 when none
  const std::string& message() const { return message_; }
  SourceLine where() const { return where_; }

  // The file a failure met and the system's words for what went wrong, for
  // whoever reads a run's errors beside its screen ("FOOT1985.DAT cannot be
  // read: Permission denied"); "" when the message says all there is. The
  // error line shows the message alone.
  const std::string& cause() const { return cause_; }
  Status with_cause(std::string cause) const {
    Status s = *this;
    s.cause_ = std::move(cause);
    return s;
  }

 private:
  std::string message_;
  std::string cause_;
  SourceLine where_;
  int error_number_ = 0;
};

}  // namespace football
