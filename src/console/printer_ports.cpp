#include "console/printer_ports.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "console/signals.h"
#include "console/write_all.h"

extern char** environ;

namespace football {
namespace {

Status unavailable(SourceLine where = SourceLine::here()) {
  return Status::failure("Device Unavailable", where);
}
Status fault(SourceLine where = SourceLine::here()) {
  return Status::failure("Device Fault", where);
}
// A printed copy comes as hundreds of small items. The file gets them in
// blocks of this size, and at the end of each printed block (the form feed
// of a copy, the end mark of the team list and of the schedule check), so a
// failing destination still stops the run before anything is saved.
constexpr size_t kMostPending = 4096;
constexpr char kFormFeed = '\f';

bool ends_a_block(char c) {
  return c == kFormFeed || static_cast<unsigned char>(c) == kPrinterEndMark;
}

bool close_fd(int& fd) {
  if (fd < 0) return true;
  int result = ::close(fd);
  fd = -1;
  // After EINTR the descriptor is gone on Linux; the bytes were written.
  return result == 0 || errno == EINTR;
}

}  // namespace

FilePrinterPort::FilePrinterPort(std::string path) : path_(std::move(path)) {}

FilePrinterPort::~FilePrinterPort() { (void)close(); }

Status FilePrinterPort::open() {
  if (fd_ >= 0) return {};
  const int fd =
      ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    const int error = errno;
    // Without a reader a FIFO refuses a writer that will not wait.
    if (error == ENXIO) {
      return unavailable().with_cause("the printer file " + path_ +
                                      " is a FIFO that no program reads");
    }
    return unavailable().with_cause("the printer file " + path_ +
                                    " cannot be opened: " + std::strerror(error));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return unavailable().with_cause("the printer file " + path_ +
                                    " cannot be opened: " + std::strerror(error));
  }
  fd_ = fd;
  return {};
}

Status FilePrinterPort::write(std::string_view bytes) {
  if (fd_ < 0) {
    if (Status opened = open(); !opened.ok()) return opened;
  }
  pending_.append(bytes);
  const bool block_ends = std::any_of(bytes.begin(), bytes.end(), ends_a_block);
  if (!block_ends && pending_.size() < kMostPending) return {};
  return write_pending() ? Status{} : fault();
}

bool FilePrinterPort::write_pending() {
  const bool written = write_all(fd_, pending_);
  pending_.clear();
  return written;
}

Status FilePrinterPort::close() {
  if (fd_ < 0) return {};
  const bool written = write_pending();
  return close_fd(fd_) && written ? Status{} : fault();
}

CommandPrinterPort::CommandPrinterPort(std::vector<std::string> words) : words_(std::move(words)) {}

CommandPrinterPort::~CommandPrinterPort() { (void)close(); }

Status CommandPrinterPort::start() {
  if (words_.empty()) return unavailable().with_cause("the printer setting names no command");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return unavailable();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 onto 0 clears close-on-exec there; both pipe ends close by themselves.
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
  // The command's own output would write over the screen: it goes to a file
  // in memory instead, shown once the terminal is given back.
  output_fd_ = memfd_create("football printer output", MFD_CLOEXEC);
  if (output_fd_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_fd_, 1);
    posix_spawn_file_actions_adddup2(&actions, output_fd_, 2);
  }

  // This program ignores SIGPIPE, and an ignored signal stays ignored across
  // exec: give the command the default back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (std::string& word : words_) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_t pid = -1;
  int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(ends[0]);
  if (error != 0) {
    ::close(ends[1]);
    close_fd(output_fd_);
    return unavailable().with_cause("the printer command " + words_.front() +
                                    " cannot be started: " + std::strerror(error));
  }
  child_ = pid;
  exited_ = false;
  fd_ = ends[1];
  return {};
}

bool CommandPrinterPort::wait_until_read() {
  for (;;) {
    int unread = 0;
    if (::ioctl(fd_, FIONREAD, &unread) != 0 || unread == 0) return true;
    int status = 0;
    const pid_t waited = waitpid(child_, &status, WNOHANG);
    if (waited == child_) {
      exited_ = true;
      exit_status_ = status;
      return false;
    }
    if (waited < 0 && errno != EINTR) return true;
    // A signal ends the wait; close() stops the command then.
    if (pending_signal() != 0) return true;
    ::poll(nullptr, 0, 1);
  }
}

void CommandPrinterPort::keep_output() {
  if (output_fd_ < 0) return;
  constexpr size_t kMostKept = 64 * 1024;
  char buffer[4096];
  ::lseek(output_fd_, 0, SEEK_SET);
  for (ssize_t got;
       output_.size() < kMostKept && (got = ::read(output_fd_, buffer, sizeof buffer)) > 0;) {
    output_.append(buffer, static_cast<size_t>(got));
  }
  close_fd(output_fd_);
}

Status CommandPrinterPort::open() {
  if (failed_) return fault();
  return child_ < 0 ? start() : Status{};
}

Status CommandPrinterPort::write(std::string_view bytes) {
  // Once a signal has come, a write that might block for ever on a command
  // that does not read is not begun.
  if (failed_ || pending_signal() != 0) return fault();
  if (child_ < 0) {
    if (Status started = start(); !started.ok()) return started;
  }
  if (write_all(fd_, bytes)) return {};
  failed_ = true;
  return fault();
}

Status CommandPrinterPort::close() {
  // A command that ends with bytes still in the pipe did not print them all,
  // whatever status it ends with.
  bool sound = !failed_ && (child_ < 0 || fd_ < 0 || wait_until_read());
  sound = close_fd(fd_) && sound;
  if (child_ >= 0) {
    int status = exit_status_;
    pid_t waited = child_;
    while (!exited_) {
      // The run is ending on a signal: a command that never ends must not
      // hold it.
      if (pending_signal() != 0) kill(child_, SIGTERM);
      waited = waitpid(child_, &status, 0);
      if (waited >= 0 || errno != EINTR) break;
    }
    child_ = -1;
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) sound = false;
    keep_output();
  }
  failed_ = false;
  return sound ? Status{} : fault();
}

std::vector<std::string> split_command_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::unique_ptr<PrinterPort> make_printer_port(const char* setting) {
  std::string_view value = setting ? setting : "";
  if (value.empty()) return std::make_unique<FilePrinterPort>(kDefaultPrintout);
  if (value.front() == '|') {
    return std::make_unique<CommandPrinterPort>(split_command_words(value.substr(1)));
  }
  return std::make_unique<FilePrinterPort>(std::string(value));
}

}  // namespace football
