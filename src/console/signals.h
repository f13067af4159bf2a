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

// SIGQUIT (Ctrl-\ in the line stream, or sent from outside) is noted like
// SIGTERM: the run ends at the prompt with 131, nothing saved, the terminal
// given back, rather than dying with the terminal still in the program's
// mode.
void install_quit_handler();

// SIGXFSZ ignored, for every command that writes files: a write beyond the
// file size limit (ulimit -f) then fails with EFBIG, which the command
// reports as a failed write ("File too large"), instead of the signal
// killing it without a word in the middle of a save.
void ignore_file_size_signal();

// Job control while the full screen holds the terminal. SIGTSTP (sent from
// outside; Ctrl-Z itself is a key in raw mode) and SIGCONT are noted apart
// from the signals that end a run: the device stops at its next wait and
// takes the terminal again when continued. Installed before ncurses, which
// then leaves SIGTSTP to us. False, and nothing changed, when SIGTSTP is
// ignored (started without job control: nobody could continue a stop).
bool catch_stop_signals();
// What catch_stop_signals found is put back; the notes are cleared.
void release_stop_signals();
// Whether SIGTSTP, or SIGCONT, was noted since the last call; clears it.
bool take_stop_request();
bool take_continued();
// Stops the whole job with SIGTSTP's default action, as Ctrl-Z does on a
// terminal in its ordinary mode (a shell script that started the program
// stops with it, so the interactive shell sees the job stop), and returns
// once it is continued.
void stop_job();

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
