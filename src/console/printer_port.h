#pragma once
// Where printed bytes go. Opened at the first byte of a run, closed at its end.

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
  // Opens the destination now, before anything is printed, so that one that
  // cannot be used ends the run before the week's scores are typed; the
  // first write opens it otherwise. Fails as write would ("Device
  // Unavailable"), with the cause.
  virtual Status open() { return {}; }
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
