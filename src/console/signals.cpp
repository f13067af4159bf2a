/*
 * Handlers only store a number or set a flag; ordinary code picks the notes up later through
 * pending_signal, take_stop_request and take_continued. Signals that end a run and those of job
 * control have separate notes, so a stop does not end the run. catch_stop_signals saves the
 * actions it replaces, and release_stop_signals puts them back.
 */
#include "console/signals.h"

#include <signal.h>

#include "console/device.h"
#include "console/run_end.h"

namespace football {
namespace {

volatile sig_atomic_t noted_signal = 0;
volatile sig_atomic_t stop_noted = 0;
volatile sig_atomic_t continue_noted = 0;
bool stop_signals_caught = false;
struct sigaction found_tstp = {};
struct sigaction found_cont = {};

extern "C" void note_signal(int signal_number) {
  // The first signal wins: SIGHUP followed by SIGTERM still gives status 128 + 1 = 129.
  if (noted_signal == 0) noted_signal = signal_number;
}

extern "C" void note_stop(int) { stop_noted = 1; }
extern "C" void note_continue(int) { continue_noted = 1; }

void set_action(int signal_number, void (*handler)(int), struct sigaction* found = nullptr) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a waiting read must wake up
  sigaction(signal_number, &action, found);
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

void ignore_file_size_signal() { set_action(SIGXFSZ, SIG_IGN); }

bool catch_stop_signals() {
  if (stop_signals_caught) return true;
  struct sigaction now = {};
  sigaction(SIGTSTP, nullptr, &now);
  // Leaving before stop_signals_caught is set makes a later release_stop_signals do nothing.
  if (now.sa_handler == SIG_IGN) return false;
  stop_noted = 0;
  continue_noted = 0;
  set_action(SIGTSTP, note_stop, &found_tstp);
  set_action(SIGCONT, note_continue, &found_cont);
  stop_signals_caught = true;
  return true;
}

void release_stop_signals() {
  if (!stop_signals_caught) return;
  sigaction(SIGTSTP, &found_tstp, nullptr);
  sigaction(SIGCONT, &found_cont, nullptr);
  stop_signals_caught = false;
  stop_noted = 0;
  continue_noted = 0;
}

bool take_stop_request() {
  // Several stops noted since the last call count as one.
  if (stop_noted == 0) return false;
  stop_noted = 0;
  return true;
}

bool take_continued() {
  if (continue_noted == 0) return false;
  continue_noted = 0;
  return true;
}

void stop_job() {
  // With note_stop in place the signal would only be noted, and while blocked it would stay
  // pending; either way the job would not stop.
  set_action(SIGTSTP, SIG_DFL);
  sigset_t tstp, before;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &before);
  // Delivered to this process before kill returns: it stops here.
  kill(0, SIGTSTP);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  // Nothing is saved here, so found_tstp still holds the action from before catch_stop_signals.
  set_action(SIGTSTP, note_stop);
}

int pending_signal() { return noted_signal; }

void clear_pending_signal() { noted_signal = 0; }

void end_run_if_signalled() {
  if (const int signal_number = pending_signal()) throw RunEnd{signal_key(signal_number).status};
}

HeldSignals::HeldSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGINT);
  // Keeping the earlier mask lets holders nest: the inner one ends with the signals still blocked
  // for the outer.
  sigprocmask(SIG_BLOCK, &ending, &previous_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

Key signal_key(int signal_number) {
  Key key;
  key.kind = KeyKind::interrupt;
  if (signal_number == SIGINT) {
    key.status = kExitBreak;
    key.show_break = true;
  } else {
    // SIGTERM, number 15, gives 143.
    key.status = 128 + signal_number;
    key.show_break = false;
  }
  return key;
}

}  // namespace football
