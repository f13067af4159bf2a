#pragma once
// The 25x80 text screen as the program has drawn it: characters and cursor.
// Every back end has one; the full-screen terminal draws it and tests read
// it.

#include <array>
#include <string>
#include <string_view>

namespace football {

class ScreenGrid {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollRows = 24;  // row 25 never scrolls

  ScreenGrid();

  // Blanks every row and puts the cursor at row 1, column 1.
  void clear();
  // Rows 1..25, columns 1..80.
  void place(int row, int column);
  // Writes one character at the cursor. After column 80 the cursor moves to
  // column 1 of the next row by itself, scrolling rows 1..24 below row 24.
  void put(char c);
  // Writes the characters of `run` as put(c) would one by one; the run must
  // fit in the row (at most 81 - column() characters), so only its last
  // character can move the cursor to the next row.
  void put(std::string_view run);
  // Cursor to column 1 of the next row, scrolling rows 1..24 below row 24.
  void new_line();
  // Moves the cursor back one place (to the end of the previous row at
  // column 1) and blanks that cell: the echo of Backspace.
  void rub_out();

  int row() const { return row_; }        // 1..25
  int column() const { return column_; }  // 1..80

  char at(int row, int column) const { return line(row)[column - 1]; }
  std::string row_text(int row) const;  // all 80 characters
  // The rows joined by '\n', each without its trailing blanks, and no empty
  // rows at the end (a blank screen gives ""): for tests.
  std::string text() const;

  // Increases on every change; rows changed since the last draw are marked.
  unsigned long revision() const { return revision_; }
  bool row_dirty(int row) const { return dirty_[row - 1]; }
  void mark_drawn();

 private:
  using Line = std::array<char, kColumns>;

  void advance_row();
  void touch(int row);

  // The cells of a row. Rows 1..24 are a ring starting at `top_`, so a
  // scroll moves the start instead of copying 23 rows; row 25 stays put.
  const Line& line(int row) const { return cells_[line_index(row)]; }
  Line& line(int row) { return cells_[line_index(row)]; }
  int line_index(int row) const {
    if (row > kScrollRows) return kRows - 1;
    const int index = top_ + row - 1;  // below 2 * kScrollRows: no division needed
    return index < kScrollRows ? index : index - kScrollRows;
  }

  std::array<Line, kRows> cells_;
  int top_ = 0;  // index in cells_ of row 1
  std::array<bool, kRows> dirty_;
  int row_ = 1;
  int column_ = 1;
  unsigned long revision_ = 0;
};

}  // namespace football
