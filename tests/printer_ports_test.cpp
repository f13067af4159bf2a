#include "console/printer_ports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace football {
namespace {

namespace fs = std::filesystem;

class PrinterPorts : public ::testing::Test {
 protected:
  void SetUp() override {
    // A command that dies must show up as a failed write, not kill the tests.
    signal(SIGPIPE, SIG_IGN);
    std::string pattern = (fs::temp_directory_path() / "printer_ports_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path dir_;
};

TEST_F(PrinterPorts, SettingChoosesTheDestination) {
  struct Case {
    const char* setting;
    const char* file;                // a file destination, or
    std::vector<std::string> words;  // a command destination
  };
  const Case cases[] = {
      {nullptr, "PRINTOUT.TXT", {}},
      {"", "PRINTOUT.TXT", {}},
      {"out/print.txt", "out/print.txt", {}},
      {" x", " x", {}},
      {"|lpr", nullptr, {"lpr"}},
      {"|  lpr  -P\tdesk ", nullptr, {"lpr", "-P", "desk"}},
      {"|", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "(unset)");
    std::unique_ptr<PrinterPort> port = make_printer_port(c.setting);
    if (c.file != nullptr) {
      auto* file = dynamic_cast<FilePrinterPort*>(port.get());
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(file->path(), c.file);
    } else {
      auto* command = dynamic_cast<CommandPrinterPort*>(port.get());
      ASSERT_NE(command, nullptr);
      EXPECT_EQ(command->words(), c.words);
    }
  }
}

TEST_F(PrinterPorts, FileIsAppendedToAndOpenedOnlyWhenWrittenTo) {
  const std::string file = path("print.txt");
  FilePrinterPort unused(file);
  EXPECT_EQ(unused.close().message(), "");
  EXPECT_FALSE(fs::exists(file));

  { std::ofstream(file) << "before\r\n"; }
  FilePrinterPort port(file);
  EXPECT_EQ(port.write("one ").message(), "");
  EXPECT_EQ(port.write(std::string("two\r\n\x0c", 6)).message(), "");
  EXPECT_EQ(port.close().message(), "");
  EXPECT_EQ(port.write("\x8c").message(), "");  // a later run opens it again
  EXPECT_EQ(port.close().message(), "");
  EXPECT_EQ(contents(file), "before\r\none two\r\n\x0c\x8c");
}

TEST_F(PrinterPorts, FileGetsWholeBlocksAndAFailingWriteAtTheBlockEnd) {
  const std::string file = path("print.txt");
  FilePrinterPort port(file);
  EXPECT_EQ(port.write("one ").message(), "");
  EXPECT_EQ(port.write("two\r\n").message(), "");
  EXPECT_EQ(contents(file), "");
  EXPECT_EQ(port.write("\f").message(), "");  // the end of a copy is written at once
  EXPECT_EQ(contents(file), "one two\r\n\f");
  EXPECT_EQ(port.write("list\r\n\x8c").message(), "");  // so is the end of a list
  EXPECT_EQ(contents(file), "one two\r\n\flist\r\n\x8c");
  const std::string long_block(5000, 'x');
  EXPECT_EQ(port.write(long_block).message(), "");  // a long block does not wait
  EXPECT_EQ(contents(file).size(), 17u + 5000u);
  EXPECT_EQ(port.write("four").message(), "");
  EXPECT_EQ(port.close().message(), "");
  EXPECT_EQ(contents(file), "one two\r\n\flist\r\n\x8c" + long_block + "four");

  FilePrinterPort full("/dev/full");
  EXPECT_EQ(full.write("half a line\r\n").message(), "");
  EXPECT_EQ(full.write("\f").message(), "Device Fault");
  EXPECT_EQ(full.write("rest").message(), "");
  EXPECT_EQ(full.close().message(), "Device Fault");  // the rest could not be written either
}

// Only the form feed and the end mark end a block: no other byte value, their
// neighbours and the bytes one bit from them included, makes the file written.
TEST_F(PrinterPorts, FileBlockEndsAreTheFormFeedAndTheEndMarkAlone) {
  const std::string file = path("print.txt");
  FilePrinterPort port(file);
  std::string others;
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (c == '\f' || c == '\x8c') continue;
    others += c;
    ASSERT_EQ(port.write(std::string_view(&c, 1)).message(), "") << byte;
    ASSERT_EQ(contents(file), "") << byte;
  }
  ASSERT_EQ(others.size(), 254u);
  EXPECT_EQ(port.write(others).message(), "");  // in one piece as well
  EXPECT_EQ(contents(file), "");
  EXPECT_EQ(port.write("\x8c").message(), "");
  EXPECT_EQ(contents(file), others + others + "\x8c");
  EXPECT_EQ(port.close().message(), "");
}

TEST_F(PrinterPorts, FileThatCannotBeOpenedIsUnavailable) {
  for (const std::string& file : {path("missing/print.txt"), dir_.string()}) {
    FilePrinterPort port(file);
    EXPECT_EQ(port.write("x").message(), "Device Unavailable") << file;
    EXPECT_EQ(port.close().message(), "") << file;
  }
}

// Opened before anything is printed, a printer that cannot be used fails at
// once, a FIFO without a reader too, and says why (a command that cannot
// start: CommandThatCannotStartIsUnavailable, which a valgrind run leaves
// out).
TEST_F(PrinterPorts, OpenFindsAnUnusablePrinterAtOnceWithItsCause) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string setting;
    std::string cause;
  };
  const Case cases[] = {
      {path("fifo"), "the printer file " + path("fifo") + " is a FIFO that no program reads"},
      {path("missing/print.txt"), "the printer file " + path("missing/print.txt") +
                                      " cannot be opened: No such file or directory"},
      {"| ", "the printer setting names no command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    std::unique_ptr<PrinterPort> port = make_printer_port(c.setting.c_str());
    const Status opened = port->open();
    EXPECT_EQ(opened.message(), "Device Unavailable");
    EXPECT_EQ(opened.cause(), c.cause);
    EXPECT_EQ(port->close().message(), "");
  }
  EXPECT_FALSE(fs::exists(path("missing")));
}

// Opened without waiting, the file is written with waiting: a FIFO whose
// reader is slower than the writes still gets every byte.
TEST_F(PrinterPorts, AFifoWithAReaderGetsEveryByte) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinterPort port(fifo);
  ASSERT_EQ(port.open().message(), "");
  ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
  std::string got;
  std::thread reading([&] {
    char buffer[1024];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) {
      got.append(buffer, static_cast<size_t>(n));
    }
  });
  const std::string copy(300000, 'x');  // many times what the FIFO holds
  const Status written = port.write(copy + "\f");
  const Status closed = port.close();
  reading.join();
  ::close(reader);
  EXPECT_EQ(written.message(), "");
  EXPECT_EQ(closed.message(), "");
  EXPECT_EQ(got, copy + "\f");
}

TEST_F(PrinterPorts, CommandGetsTheBytesOnItsStandardInput) {
  const std::string out = path("out");
  std::unique_ptr<PrinterPort> port = make_printer_port(("|dd of=" + out + " status=none").c_str());
  std::string big(200000, 'x');  // more than a pipe holds at once
  EXPECT_EQ(port->write("first\r\n").message(), "");
  EXPECT_EQ(port->write(big).message(), "");
  EXPECT_EQ(port->close().message(), "");
  EXPECT_EQ(contents(out), "first\r\n" + big);
}

TEST_F(PrinterPorts, CommandThatCannotStartIsUnavailable) {
  for (const char* setting : {"|/nonexistent/cmd", "|no-such-printer-command-here", "|", "| "}) {
    std::unique_ptr<PrinterPort> port = make_printer_port(setting);
    EXPECT_EQ(port->write("x").message(), "Device Unavailable") << setting;
    EXPECT_EQ(port->close().message(), "") << setting;
  }
  // Opened before anything is printed, it fails at once and says why.
  std::unique_ptr<PrinterPort> port = make_printer_port("|/nonexistent/cmd");
  const Status opened = port->open();
  EXPECT_EQ(opened.message(), "Device Unavailable");
  EXPECT_EQ(opened.cause(),
            "the printer command /nonexistent/cmd cannot be started: No such file or directory");
  EXPECT_EQ(port->close().message(), "");
}

TEST_F(PrinterPorts, CommandThatFailsIsAFault) {
  // `false` may exit before or after the small write reaches it: the fault
  // then comes from the write or from the close.
  std::unique_ptr<PrinterPort> port = make_printer_port("|false");
  std::string write_error = port->write("x\r\n").message();
  std::string close_error = port->close().message();
  EXPECT_TRUE(write_error.empty() || write_error == "Device Fault") << write_error;
  EXPECT_EQ(close_error, "Device Fault");
}

TEST_F(PrinterPorts, CommandThatStopsReadingIsAFault) {
  // `true` exits at once with status 0; the bytes it never reads break the pipe.
  std::unique_ptr<PrinterPort> port = make_printer_port("|true");
  std::string error;
  for (int i = 0; i < 100 && error.empty(); ++i)
    error = port->write(std::string(65536, 'x')).message();
  EXPECT_EQ(error, "Device Fault");
  EXPECT_EQ(port->write("more").message(), "Device Fault");
  EXPECT_EQ(port->close().message(), "Device Fault");
}

TEST_F(PrinterPorts, CommandKilledBySignalIsAFault) {
  // A script that stops itself with SIGKILL: it exits with no status.
  const std::string script = path("die.sh");
  { std::ofstream(script) << "#!/bin/sh\nkill -KILL $$\n"; }
  fs::permissions(script, fs::perms::owner_all);
  std::unique_ptr<PrinterPort> dying = make_printer_port(("|" + script).c_str());
  std::string write_error = dying->write("x").message();
  EXPECT_EQ(dying->close().message(), "Device Fault");
  EXPECT_TRUE(write_error.empty() || write_error == "Device Fault");
}

}  // namespace
}  // namespace football
