/*
 * Plays one scripted rating entry on an in-memory console, then checks the screens and the saved
 * bytes. The replies drive the whole dialogue in order. Screen i is the one on which reply i was
 * awaited, so positions in the reply list double as screen numbers.
 */
#include "storage/initial_ratings.h"

#include <gtest/gtest.h>

#include "console/memory_device.h"
#include "storage/file_ops.h"
#include "storage/ratings_file.h"
#include "temp_dir.h"

namespace football {
namespace {

// Bases 0 and 100 give lists with no value in common, so a rating kept from the rejected list
// would show.
std::vector<std::string> ratings_replies(int base) {
  std::vector<std::string> r;
  for (int k = 1; k <= kTeams; ++k) r.push_back(std::to_string(base + k));
  return r;
}

TEST(InitialRatings, RetypedListReplacesTheFirstAndOnlyRecordOneIsWritten) {
  TempDir dir;
  // An existing file with records 1 to 3: only record 1 may change.
  std::string old(384, '\x07');
  write_bytes("FOOT1985.DAT", old);

  MemoryConsole m;
  std::vector<std::string> replies = ratings_replies(0);
  replies.push_back("no");
  for (const auto& r : ratings_replies(100)) replies.push_back(r);
  // Replies 0 to 27 are the first list and 28 is "no", so index 31 falls just before team 3's
  // rating.
  replies.insert(replies.begin() + 29 + 2, "abc");  // refused for team 3 only
  replies.push_back("yes");
  replies.push_back("");
  m.device.add_replies(replies);

  SeasonState s;
  s.ratings_file_name = "FOOT1985.DAT";
  enter_initial_ratings(s, m.console, system_file_ops());
  EXPECT_EQ(m.device.replies_left(), 0u);
  for (int k = 1; k <= kTeams; ++k) EXPECT_EQ(s.rating[k], 100 + k);

  const auto& screens = m.device.screens();
  EXPECT_EQ(screens[0].substr(0, 36), "Enter team ratings\nIndianapolis   ?");
  // After "no" the list starts over on a cleared screen.
  EXPECT_EQ(screens[29].substr(0, 36), "Enter team ratings\nIndianapolis   ?");
  EXPECT_NE(screens[32].find("Miami          ? abc\n?Redo from start\n?"), std::string::npos);
  EXPECT_EQ(m.console.screen().text().substr(0, 28), "Data is now being saved.....");

  const std::string file = read_bytes("FOOT1985.DAT");
  ASSERT_EQ(file.size(), 384u);
  // The 28 ratings take 4 bytes each, 112 in all; the tail of record 1 must survive as well.
  EXPECT_EQ(file.substr(112), old.substr(112));
  StoredSingle first{};
  for (int i = 0; i < 4; ++i) first[i] = static_cast<uint8_t>(file[i]);
  EXPECT_EQ(from_stored_single(first), 101);
}

}  // namespace
}  // namespace football
