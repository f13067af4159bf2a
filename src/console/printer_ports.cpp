#include "console/printer_ports.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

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
constexpr std::string_view kBlockEnds = "\f\x8c";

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

Status FilePrinterPort::write(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) return unavailable();
  }
  pending_.append(bytes);
  const bool block_ends = bytes.find_first_of(kBlockEnds) != std::string_view::npos;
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
  if (words_.empty()) return unavailable();
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return unavailable();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 onto 0 clears close-on-exec there; both pipe ends close by themselves.
  posix_spawn_file_actions_adddup2(&actions, ends[0], 0);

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
    return unavailable();
  }
  child_ = pid;
  fd_ = ends[1];
  return {};
}

Status CommandPrinterPort::write(std::string_view bytes) {
  if (failed_) return fault();
  if (child_ < 0) {
    if (Status started = start(); !started.ok()) return started;
  }
  if (write_all(fd_, bytes)) return {};
  failed_ = true;
  return fault();
}

Status CommandPrinterPort::close() {
  bool sound = close_fd(fd_) && !failed_;
  if (child_ >= 0) {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    child_ = -1;
    if (waited < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) sound = false;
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
