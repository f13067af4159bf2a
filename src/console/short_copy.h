#pragma once
// Copies and compares short runs of bytes in a few fixed-size moves, and
// gives a short record room to be read past its end. A copy or a
// comparison of unknown length, a loop or std::copy included, becomes a
// call of the C library's memcpy or memcmp, which costs more than the dozen
// bytes of a piece of text; the program handles thousands of such pieces a
// week.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace football {

// Copies `from` to `to`; where the copy ends. Up to 64 bytes in two moves
// (the first ones and the last ones, which may overlap), beyond in memcpy.
inline char* copy_short(char* to, std::string_view from) {
  const char* const f = from.data();
  const std::size_t n = from.size();
  if (n <= 16) {  // most pieces: tried first
    if (n >= 8) {
      std::memcpy(to, f, 8);
      std::memcpy(to + n - 8, f + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, f, 4);
      std::memcpy(to + n - 4, f + n - 4, 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) to[i] = f[i];
    }
  } else if (n <= 32) {
    std::memcpy(to, f, 16);
    std::memcpy(to + n - 16, f + n - 16, 16);
  } else if (n <= 64) {
    std::memcpy(to, f, 32);
    std::memcpy(to + n - 32, f + n - 32, 32);
  } else {
    std::memcpy(to, f, n);
  }
  return to + n;
}

// Where `Room` bytes may be read from the start of `text`, which is not
// empty: the text itself when it is that long, else a copy of it in `room`
// with zeros after it. A reader of a short record then needs no test of
// the end before each byte.
template <std::size_t Room>
const char* with_room_to_read(std::string_view text, std::array<char, Room>& room) {
  if (text.size() >= Room) return text.data();
  std::memcpy(room.data(), text.data(), text.size());
  std::memset(room.data() + text.size(), 0, Room - text.size());
  return room.data();
}

// Whether two texts of the same length, at most 16, hold the same bytes:
// compared in the same few moves, where operator== calls memcmp.
inline bool same_short(const char* a, const char* b, std::size_t n) {
  const auto same = [&](std::size_t at, auto word) {
    decltype(word) x, y;
    std::memcpy(&x, a + at, sizeof x);
    std::memcpy(&y, b + at, sizeof y);
    return x == y;
  };
  if (n >= 8) return same(0, std::uint64_t{}) && same(n - 8, std::uint64_t{});
  if (n >= 4) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace football
