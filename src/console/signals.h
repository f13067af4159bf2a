#pragma once
// The signals that end a run at a prompt. The handlers only note the signal;
// the device that is waiting for a key sees the note and ends the run there,
// so nothing is saved and the terminal is given back in the ordinary way.

#include <signal.h>

namespace football {

// SIGTERM, SIGHUP and SIGINT are noted (without SA_RESTART, so a blocking
// read returns EINTR); SIGPIPE is ignored, so a printer command that dies
// makes its write fail with EPIPE instead of killing the program.
void install_signal_handlers();

// The number of the first signal noted since the last clear, or 0.
int pending_signal();
void clear_pending_signal();

// Ends the run (RunEnd with the signal's status) when a signal has been
// noted: for the moments no key is read, such as just before a save.
void end_run_if_signalled();

// SIGTERM, SIGHUP and SIGINT held back while it lives, so that a save is not
// cut short by them; one that came meanwhile is noted when it ends.
class HeldSignals {
 public:
  HeldSignals();
  ~HeldSignals();
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_;
};

struct Key;

// The key that ends the run for a noted signal: the break key for SIGINT
// (status 130, "*Break*" shown), 128 + the signal number for the others,
// shown without "*Break*".
Key signal_key(int signal_number);

}  // namespace football
