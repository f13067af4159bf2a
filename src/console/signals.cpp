#include "console/signals.h"

#include <signal.h>

#include "console/device.h"
#include "console/run_end.h"

namespace football {
namespace {

volatile sig_atomic_t noted_signal = 0;

extern "C" void note_signal(int signal_number) {
  if (noted_signal == 0) noted_signal = signal_number;
}

void catch_signal(int signal_number) {
  struct sigaction action = {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read must wake up
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

void install_signal_handlers() {
  catch_signal(SIGTERM);
  catch_signal(SIGHUP);
  catch_signal(SIGINT);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

void install_quit_handler() { catch_signal(SIGQUIT); }

int pending_signal() { return noted_signal; }

void clear_pending_signal() { noted_signal = 0; }

Key signal_key(int signal_number) {
  Key key;
  key.kind = KeyKind::interrupt;
  if (signal_number == SIGINT) {
    key.status = kExitBreak;
    key.show_break = true;
  } else {
    key.status = 128 + signal_number;
    key.show_break = false;
  }
  return key;
}

}  // namespace football
