#pragma once
// A run of short pieces of text gathered in room of a fixed size, to be
// handed on as one. A piece is a dozen characters: copying it with a call
// of the C library's memcpy, as a string's append does, costs more than the
// copy, so it is copied here in a few fixed-size moves.

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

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
    char* to = chars_.data() + size_;
    const char* from = piece.data();
    const std::size_t n = piece.size();
    if (n >= 8) {
      // Whole words, then the last eight bytes, which may overlap them.
      for (std::size_t i = 0; i + 8 <= n; i += 8) std::memcpy(to + i, from + i, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
    size_ += n;
  }

 private:
  std::array<char, Room> chars_;
  std::size_t size_ = 0;
};

}  // namespace football
