/*
 * Checks that scripted replies come back one key at a time and that what was shown or printed can
 * be read back. The first read of a reply also records the grid passed to it, so the order of puts
 * and reads decides what the snapshots hold. The transcript is fed separately, by on_text and
 * on_line_end, and the final screen is taken from the grid given to finish.
 */
#include "console/memory_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace football {
namespace {

TEST(MemoryDevice, TypesEachReplyKeyByKeyAndEndsItWithEnter) {
  MemoryDevice device({"a\b\t\x01", "z"});
  ScreenGrid grid;
  const KeyKind expected[] = {KeyKind::character, KeyKind::backspace, KeyKind::tab,  KeyKind::other,
                              KeyKind::enter,     KeyKind::character, KeyKind::enter};
  for (KeyKind kind : expected) {
    EXPECT_EQ(device.read_key(grid).kind, kind);
  }
  EXPECT_EQ(device.replies_left(), 0u);
  for (int i = 0; i < 2; ++i) {  // the end of the input stays the end
    const Key end = device.read_key(grid);
    EXPECT_EQ(end.kind, KeyKind::interrupt);
    EXPECT_EQ(end.status, 130);
    EXPECT_TRUE(end.show_break);
  }
}

// The device keeps the screen at each reply, the transcript and the final
// screen.
TEST(MemoryDevice, KeepsTheScreensAndTheTranscript) {
  MemoryDevice device({"7"});
  ScreenGrid grid;
  grid.put("Week? ");
  device.on_text("Week? ");
  EXPECT_EQ(device.read_key(grid).ch, '7');
  EXPECT_EQ(device.read_key(grid).kind, KeyKind::enter);
  device.on_line_end();
  device.finish(grid);
  EXPECT_EQ(device.replies_left(), 0u);
  // The snapshot drops the blank after the question mark, while the transcript keeps it.
  EXPECT_EQ(device.screens(), std::vector<std::string>{"Week?"});
  EXPECT_EQ(device.transcript(), "Week? \n");
  EXPECT_EQ(device.final_screen(), "Week?");
}

TEST(MemoryDevice, TheBreakKeyDropsTheRestOfItsLine) {
  // The literal is split because a hex escape takes every hex digit after it: unsplit, b and c
  // would join \x03.
  MemoryDevice device(
      {"a\x03"
       "bc",
       "d"});
  ScreenGrid grid;
  EXPECT_EQ(device.read_key(grid).ch, 'a');
  const Key brk = device.read_key(grid);
  EXPECT_EQ(brk.kind, KeyKind::interrupt);
  EXPECT_EQ(brk.status, 130);
  // Both "bc" and the Enter that would end that reply are gone, so the next key is the d of the
  // second reply.
  EXPECT_EQ(device.replies_left(), 1u);
  EXPECT_EQ(device.read_key(grid).ch, 'd');
}

TEST(MemoryDevice, KeepsTheScreenAsItWasWhenEachReplyBegan) {
  MemoryDevice device;
  device.add_replies({"ab", ""});
  ScreenGrid grid;
  grid.put('1');
  device.read_key(grid);
  grid.put('2');  // the echo of the first key is not a new snapshot
  device.read_key(grid);
  device.read_key(grid);  // Enter
  grid.put('3');
  // The empty reply is a lone Enter, yet it still takes a snapshot, "123".
  device.read_key(grid);
  EXPECT_EQ(device.screens(), (std::vector<std::string>{"1", "123"}));
  device.finish(grid);
  EXPECT_EQ(device.final_screen(), "123");
}

TEST(MemoryPrinter, CollectsBytesAndFailsOnceWhenToldTo) {
  MemoryPrinter printer;
  EXPECT_EQ(printer.close().message(), "");  // never opened: nothing to close
  EXPECT_EQ(printer.closes(), 0);
  EXPECT_EQ(printer.write("ab").message(), "");
  EXPECT_EQ(printer.write("c").message(), "");
  EXPECT_EQ(printer.opens(), 1);
  printer.fail_writes_with("Out of Paper");
  EXPECT_EQ(printer.write("d").message(), "Out of Paper");
  // The failure was used up by the write of "d", whose byte is not kept, so the bytes end as
  // "abce".
  EXPECT_EQ(printer.write("e").message(), "");
  EXPECT_EQ(printer.bytes(), "abce");
  EXPECT_EQ(printer.close().message(), "");
  EXPECT_EQ(printer.closes(), 1);
  printer.fail_close_with("Device Fault");
  EXPECT_EQ(printer.close().message(), "Device Fault");
}

}  // namespace
}  // namespace football
