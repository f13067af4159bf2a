#pragma once
// A run of short pieces of text gathered in room of a fixed size, to be
// handed on as one, each piece copied without a call of memcpy, which a
// string's append makes (see copy_short).

#include <array>
#include <cstddef>
#include <string_view>

#include "console/short_copy.h"

namespace football {

template <std::size_t Room>
class PieceRun {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool fits(std::size_t count) const { return count <= Room - size_; }
  std::string_view text() const { return {chars_.data(), size_}; }
  void clear() { size_ = 0; }

  // The piece must fit.
  void append(std::string_view piece) {
    copy_short(chars_.data() + size_, piece);
    size_ += piece.size();
  }

 private:
  std::array<char, Room> chars_;
  std::size_t size_ = 0;
};

}  // namespace football
