#include "console/screen_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace football {
namespace {

void put_all(ScreenGrid& grid, const std::string& text) {
  for (char c : text) grid.put(c);
}

TEST(ScreenGrid, StartsBlankWithTheCursorAtTheTopLeft) {
  ScreenGrid grid;
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.column(), 1);
  EXPECT_EQ(grid.text(), "");
  EXPECT_EQ(grid.row_text(25), std::string(80, ' '));
}

TEST(ScreenGrid, PutWritesAtTheCursorAndWrapsAfterColumn80) {
  ScreenGrid grid;
  grid.place(3, 78);
  put_all(grid, "abc");
  EXPECT_EQ(grid.at(3, 78), 'a');
  EXPECT_EQ(grid.at(3, 80), 'c');
  EXPECT_EQ(grid.row(), 4);
  EXPECT_EQ(grid.column(), 1);
  grid.put('d');
  EXPECT_EQ(grid.at(4, 1), 'd');
}

// A run that fits the row leaves the grid as its characters put one by one
// would: cells, cursor, wrap and scroll, changed rows.
TEST(ScreenGrid, ARunIsPutAsItsCharactersOneByOne) {
  struct Case {
    int row, column;
    std::string run;
  };
  const Case cases[] = {
      {1, 1, "Football predictor"},   // within the row
      {3, 70, "0123456789"},          // ends in column 79
      {3, 71, "0123456789"},          // ends in column 80: wraps to row 4
      {24, 1, std::string(80, 'z')},  // a whole row 24: scrolls
      {25, 75, "tail!!"},             // row 25 wraps to its own column 1
      {5, 80, "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run + " at " + std::to_string(c.row) + "," + std::to_string(c.column));
    ScreenGrid by_run;
    ScreenGrid by_char;
    for (ScreenGrid* grid : {&by_run, &by_char}) {
      put_all(*grid, "above");
      grid->place(c.row, c.column);
      grid->mark_drawn();
    }
    const unsigned long before = by_run.revision();
    by_run.put(c.run);
    put_all(by_char, c.run);
    EXPECT_EQ(by_run.text(), by_char.text());
    EXPECT_EQ(by_run.row(), by_char.row());
    EXPECT_EQ(by_run.column(), by_char.column());
    EXPECT_GT(by_run.revision(), before);
    for (int r = 1; r <= ScreenGrid::kRows; ++r) {
      EXPECT_EQ(by_run.row_dirty(r), by_char.row_dirty(r)) << "row " << r;
    }
  }
}

TEST(ScreenGrid, AnEightyCharacterLineAndNewLineLeaveAnEmptyRow) {
  ScreenGrid grid;
  put_all(grid, std::string(80, 'x'));
  grid.new_line();
  grid.put('y');
  EXPECT_EQ(grid.text(), std::string(80, 'x') + "\n\ny");
}

TEST(ScreenGrid, NewLineBelowRow24ScrollsRows1To24AndKeepsRow25) {
  ScreenGrid grid;
  grid.place(25, 1);
  put_all(grid, "bottom");
  grid.place(1, 1);
  for (int r = 1; r <= 24; ++r) {
    put_all(grid, "line " + std::to_string(r));
    grid.new_line();
  }
  EXPECT_EQ(grid.row(), 24);
  EXPECT_EQ(grid.column(), 1);
  EXPECT_EQ(grid.row_text(1).substr(0, 6), "line 2");
  EXPECT_EQ(grid.row_text(23).substr(0, 7), "line 24");
  EXPECT_EQ(grid.row_text(24), std::string(80, ' '));
  EXPECT_EQ(grid.row_text(25).substr(0, 7), "bottom ");
}

TEST(ScreenGrid, WrapOnRow24ScrollsAndRow25StaysBlank) {
  ScreenGrid grid;
  grid.place(24, 80);
  grid.put('a');
  grid.put('b');
  EXPECT_EQ(grid.at(23, 80), 'a');
  EXPECT_EQ(grid.at(24, 1), 'b');
  EXPECT_EQ(grid.row_text(25), std::string(80, ' '));
}

// The rows as a plain list, each scroll moving rows 2..24 up by a copy: what
// the grid must show however many times its rows have come round.
struct CopiedRows {
  std::vector<std::string> rows = std::vector<std::string>(25, std::string(80, ' '));
  int row = 1;
  int column = 1;

  void next_row() {
    column = 1;
    if (row < 24) {
      ++row;
    } else if (row == 24) {
      rows.erase(rows.begin());
      rows.insert(rows.begin() + 23, std::string(80, ' '));
    }
  }
  void put(char c) {
    rows[row - 1][column - 1] = c;
    if (column == 80) {
      next_row();
    } else {
      ++column;
    }
  }
  void rub_out() {
    if (column > 1) {
      --column;
    } else if (row > 1) {
      --row;
      column = 80;
    } else {
      return;
    }
    rows[row - 1][column - 1] = ' ';
  }
};

TEST(ScreenGrid, RowsStayInPlaceAfterManyScrolls) {
  ScreenGrid grid;
  CopiedRows copied;
  // 24 * 7 + 5 lines: the rows go round several times and stop part way.
  for (int n = 1; n <= 24 * 7 + 5; ++n) {
    if (n % 40 == 0) {  // now and then the fixed row and a placed cell
      grid.place(25, 1 + n % 70);
      copied.row = 25;
      copied.column = 1 + n % 70;
      for (char c : std::to_string(n)) {
        grid.put(c);
        copied.put(c);
      }
      grid.place(24, 75);
      copied.row = 24;
      copied.column = 75;
    }
    const std::string text = "line " + std::to_string(n) + std::string(n % 90, '.');
    const size_t split = std::min<size_t>(text.size(), 81 - grid.column());
    grid.put(std::string_view(text).substr(0, split));  // a run, then the rest one by one
    for (char c : text.substr(split)) grid.put(c);
    for (char c : text) copied.put(c);
    if (copied.column != 1) {
      grid.new_line();
      copied.next_row();
    }
    if (n % 9 == 0) {  // a Backspace at the start of a row reaches back a row
      grid.rub_out();
      copied.rub_out();
    }
    ASSERT_EQ(grid.row(), copied.row) << n;
    ASSERT_EQ(grid.column(), copied.column) << n;
    for (int r = 1; r <= 25; ++r) {
      ASSERT_EQ(grid.row_text(r), copied.rows[r - 1]) << "line " << n << ", row " << r;
      ASSERT_EQ(grid.at(r, 1), copied.rows[r - 1][0]) << "line " << n << ", row " << r;
    }
  }
  EXPECT_NE(grid.row_text(25), std::string(80, ' '));
  // A clear after the scrolls blanks every row; text starts on row 1 again.
  grid.clear();
  EXPECT_EQ(grid.text(), "");
  grid.put("top");
  grid.new_line();
  grid.put("next");
  EXPECT_EQ(grid.text(), "top\nnext");
}

TEST(ScreenGrid, ClearBlanksEveryRowAndHomesTheCursor) {
  ScreenGrid grid;
  grid.place(25, 5);
  put_all(grid, "x");
  grid.place(10, 10);
  grid.clear();
  EXPECT_EQ(grid.text(), "");
  EXPECT_EQ(grid.row(), 1);
  EXPECT_EQ(grid.column(), 1);
}

TEST(ScreenGrid, RubOutBlanksThePreviousCellAcrossARowStart) {
  ScreenGrid grid;
  grid.place(2, 79);
  put_all(grid, "abc");  // c lands on row 3, column 1
  grid.rub_out();
  EXPECT_EQ(grid.row(), 3);
  EXPECT_EQ(grid.column(), 1);
  EXPECT_EQ(grid.at(3, 1), ' ');
  grid.rub_out();
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(grid.column(), 80);
  EXPECT_EQ(grid.at(2, 80), ' ');
  EXPECT_EQ(grid.at(2, 79), 'a');
}

TEST(ScreenGrid, TextDropsTrailingBlanksAndTrailingEmptyRows) {
  ScreenGrid grid;
  put_all(grid, "? ");
  grid.new_line();
  grid.new_line();
  put_all(grid, "  x  ");
  EXPECT_EQ(grid.text(), "?\n\n  x");
}

TEST(ScreenGrid, MarksChangedRowsUntilTheyAreDrawn) {
  ScreenGrid grid;
  grid.mark_drawn();
  const unsigned long before = grid.revision();
  grid.place(5, 1);
  grid.put('a');
  EXPECT_GT(grid.revision(), before);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(grid.row_dirty(r), r == 5) << r;
  grid.mark_drawn();
  EXPECT_FALSE(grid.row_dirty(5));
  grid.place(24, 1);
  grid.new_line();  // scrolls: every row of the text area changes
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(grid.row_dirty(r), r <= 24) << r;
}

}  // namespace
}  // namespace football
