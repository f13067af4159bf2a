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

// Appends to a file, opened at the first write and closed by close(). Bytes
// are kept until 4 KiB have gathered or a printed block ends (the form feed
// of a copy, the end mark of a list); close() writes what is left. A failing
// write is reported when the kept bytes are written.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path);
  ~FilePrinterPort() override;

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
// at the first write and feeds it the bytes; close() waits for it.
class CommandPrinterPort : public PrinterPort {
 public:
  explicit CommandPrinterPort(std::vector<std::string> words);
  ~CommandPrinterPort() override;

  Status write(std::string_view bytes) override;
  Status close() override;

  const std::vector<std::string>& words() const { return words_; }

 private:
  Status start();

  std::vector<std::string> words_;
  int fd_ = -1;     // the write end of the command's standard input
  int child_ = -1;  // its process id while it runs
  bool failed_ = false;
};

// The words of a command setting (after the "|"), split on blanks and tabs.
std::vector<std::string> split_command_words(std::string_view text);

// Unset or empty: PRINTOUT.TXT in the current directory; "|command args":
// that command; anything else: the file it names.
std::unique_ptr<PrinterPort> make_printer_port(const char* setting);

}  // namespace football
