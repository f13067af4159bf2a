#pragma once
// Where printed bytes go. Opened at the first byte of a run, closed at its end.

#include <string>
#include <string_view>

namespace football {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends bytes. Returns the empty string on success, or the message that ends
  // the run ("Device Unavailable" when the destination cannot be opened,
  // "Device Fault" when a write fails).
  virtual std::string write(std::string_view bytes) = 0;
  // Closes the destination if it was opened; same error convention
  // ("Device Fault" for a command that fails).
  virtual std::string close() = 0;
};

}  // namespace football
