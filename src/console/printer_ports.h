#pragma once
// The printer destinations of a real run, chosen by the setting
// FOOTBALL_PRINTER: a file the printed bytes are appended to, or a command
// (the setting starts with "|") that receives them on its standard input.

#include <memory>
#include <string>
#include <vector>

#include "console/printer_port.h"

namespace football {

inline constexpr const char* kDefaultPrintout = "PRINTOUT.TXT";

// Appends to a file, opened by open() or the first write and closed by close(). Bytes
// are kept until 4 KiB have gathered or a printed block ends (the form feed
// of a copy, the end mark of a list); close() writes what is left. A failing
// write is reported when the kept bytes are written.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path);
  ~FilePrinterPort() override;

  // Opened without waiting, so that a FIFO no program reads fails at once
  // rather than holding the run; the writes then wait as any write does.
  Status open() override;
  Status write(std::string_view bytes) override;
  Status close() override;

  const std::string& path() const { return path_; }

 private:
  bool write_pending();

  std::string path_;
  int fd_ = -1;
  std::string pending_;  // bytes not yet written
};

// Starts a command (no shell: the words are the program and its arguments)
// at open() or the first write and feeds it the bytes; close() waits until it has read
// them all and ended, and judges it: a command that fails, is killed, or ends
// before it has read everything is a fault. What the command itself writes
// (its standard output and error) is kept, not shown on the screen.
class CommandPrinterPort : public PrinterPort {
 public:
  explicit CommandPrinterPort(std::vector<std::string> words);
  ~CommandPrinterPort() override;

  // Starts the command now: one that cannot be started is found before
  // anything is printed.
  Status open() override;
  Status write(std::string_view bytes) override;
  Status close() override;
  std::string command_output() const override { return output_; }
  bool may_wait() const override { return true; }

  const std::vector<std::string>& words() const { return words_; }

 private:
  Status start();
  // Waits until the command has read every byte sent, or has ended; false
  // when it ended with bytes unread.
  bool wait_until_read();
  void keep_output();

  std::vector<std::string> words_;
  int fd_ = -1;         // the write end of the command's standard input
  int output_fd_ = -1;  // where its own output goes, read after it ends
  int child_ = -1;      // its process id while it runs
  int exit_status_ = 0;
  bool exited_ = false;  // waited for already
  bool failed_ = false;
  std::string output_;
};

// The words of a command setting (after the "|"), split on blanks and tabs.
std::vector<std::string> split_command_words(std::string_view text);

// Unset or empty: PRINTOUT.TXT in the current directory; "|command args":
// that command; anything else: the file it names.
std::unique_ptr<PrinterPort> make_printer_port(const char* setting);

}  // namespace football
