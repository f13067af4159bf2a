/*
 * Writes the same list of items twice to an in-memory console, first with printing on and then
 * off, and compares the screen's rows with the printer's bytes.
 */
#include "console/output.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"

namespace football {
namespace {

// Every kind of item, written once while printing and once while not.
void write_every_kind(Output& out) {
  out.text("ab");
  out.number(-2);
  out.masked("##.#", {1.25f});
  out.advance_to_column(20);
  out.printer_text("p");
  out.printer_number(7);
  out.printer_masked("###", {3});
  out.printer_empty_lines(2);
  out.end_line();
}

TEST(Output, SharedItemsReachThePrinterOnlyWhilePrintingAndPrinterItemsNeverTheScreen) {
  MemoryConsole m;
  Output out(m.console, true);
  write_every_kind(out);
  out.set_printing(false);
  write_every_kind(out);

  EXPECT_EQ(m.console.screen().row_text(1).substr(0, 19), "ab-2  1.3          ");
  EXPECT_EQ(m.console.screen().row_text(2).substr(0, 19), "ab-2  1.3          ");
  // From the first pass alone. Nine characters and ten spaces fill 19 columns, so "p" lands in
  // column 20.
  EXPECT_EQ(m.printer.bytes(), "ab-2  1.3          p 7   3\r\n\r\n\r\n");
  EXPECT_FALSE(out.printing());
}

}  // namespace
}  // namespace football
