#include "console/screen_grid.h"

#include <algorithm>

namespace football {

namespace {

constexpr char kBlank = ' ';

}  // namespace

ScreenGrid::ScreenGrid() {
  for (auto& row : cells_) row.fill(kBlank);
  // Nothing has been drawn yet: the first draw shows every row.
  dirty_.fill(true);
}

void ScreenGrid::clear() {
  for (auto& row : cells_) row.fill(kBlank);
  top_ = 0;
  for (int r = 1; r <= kRows; ++r) touch(r);
  row_ = 1;
  column_ = 1;
}

void ScreenGrid::place(int row, int column) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(column, 1, kColumns);
  ++revision_;  // the cursor is part of what a full-screen device shows
}

void ScreenGrid::put(char c) {
  line(row_)[column_ - 1] = c;
  touch(row_);
  if (column_ == kColumns) {
    advance_row();
  } else {
    ++column_;
  }
}

void ScreenGrid::put(std::string_view run) {
  if (run.empty()) return;
  const int room = kColumns - column_ + 1;
  const int count = std::min(static_cast<int>(run.size()), room);
  std::copy_n(run.begin(), count, line(row_).begin() + (column_ - 1));
  touch(row_);
  if (count == room) {
    advance_row();
  } else {
    column_ += count;
  }
}

void ScreenGrid::new_line() { advance_row(); }

void ScreenGrid::rub_out() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = kColumns;
  } else {
    return;  // nothing before the top left corner
  }
  line(row_)[column_ - 1] = kBlank;
  touch(row_);
}

std::string ScreenGrid::row_text(int row) const {
  const auto& cells = line(row);
  return std::string(cells.begin(), cells.end());
}

std::string ScreenGrid::text() const {
  std::string out;
  size_t kept = 0;  // length of `out` up to the last row that holds something
  for (int r = 1; r <= kRows; ++r) {
    std::string line = row_text(r);
    line.erase(line.find_last_not_of(kBlank) + 1);
    if (r > 1) out += '\n';
    out += line;
    if (!line.empty()) kept = out.size();
  }
  out.resize(kept);
  return out;
}

void ScreenGrid::mark_drawn() { dirty_.fill(false); }

// Text scrolls within rows 1..24; row 25 keeps what was placed there. From
// row 25 itself there is no next row, so the cursor only returns to column 1.
void ScreenGrid::advance_row() {
  column_ = 1;
  if (row_ < kScrollRows) {
    ++row_;
    ++revision_;
    return;
  }
  if (row_ > kScrollRows) {
    ++revision_;
    return;
  }
  top_ = (top_ + 1) % kScrollRows;  // the old row 1 becomes the new row 24
  line(kScrollRows).fill(kBlank);
  for (int r = 1; r <= kScrollRows; ++r) touch(r);
}

void ScreenGrid::touch(int row) {
  dirty_[row - 1] = true;
  ++revision_;
}

}  // namespace football
