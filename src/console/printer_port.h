#pragma once
// Where printed bytes go. Opened at the first byte of a run, closed at its end.

#include <cstddef>
#include <string>
#include <string_view>

#include "console/status.h"

namespace football {

// The byte the team list and the schedule check end their printout with; a
// file printer writes its bytes out there, as at a form feed.
constexpr unsigned char kPrinterEndMark = 140;

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Sends bytes. A failure carries the message that ends the run ("Device
  // Unavailable" when the destination cannot be opened, "Device Fault" when a
  // write fails).
  virtual Status write(std::string_view bytes) = 0;
  // The same for bytes the console has looked at already: none is a form
  // feed or kPrinterEndMark, so none ends a printed block. A port that
  // looks for those may skip the look.
  virtual Status write_plain(std::string_view bytes) { return write(bytes); }
  // How many more bytes that end no block write_plain would only keep, with
  // no call of the system and no way to fail: the console gathers up to
  // that many and hands them over at once, which changes nothing the port
  // does. 0, the default, has every piece handed over as it comes.
  virtual std::size_t room_in_memory() const { return 0; }
  // Closes the destination if it was opened ("Device Fault" for a command
  // that fails).
  virtual Status close() = 0;
  // What the destination itself wrote while it printed (a command's messages),
  // for the user once the screen is given back.
  virtual std::string command_output() const { return {}; }
  // Whether a write or the close can wait on someone else (a command that
  // reads slowly or not at all); a file only waits on the disk. Fixed for
  // the port: the console asks once.
  virtual bool may_wait() const { return false; }
};

}  // namespace football
