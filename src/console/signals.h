#pragma once
// The signals that end a run at a prompt. The handlers only note the signal;
// the device that is waiting for a key sees the note and ends the run there,
// so nothing is saved and the terminal is given back in the ordinary way.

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

// The number of the first signal noted since the last clear, or 0.
int pending_signal();
void clear_pending_signal();

struct Key;

// The key that ends the run for a noted signal: the break key for SIGINT
// (status 130, "*Break*" shown), 128 + the signal number for the others,
// shown without "*Break*".
Key signal_key(int signal_number);

}  // namespace football
