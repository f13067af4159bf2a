#pragma once
// Whether a piece of text is printable ASCII (0x20 to 0x7e) throughout:
// nearly all the program's text is, and the screen and the printer each
// check every piece before passing it on as it is.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace football {

// A word at a time: in a word of bytes, a byte below 0x20 or above 0x7e
// leaves its top bit set in one of the two terms (borrows and carries start
// only at such a byte, so they never set one for a text without it).
template <typename Word>
bool is_printable_word(const char* at) {
  constexpr Word kOnes = static_cast<Word>(0x0101010101010101u);
  constexpr Word kTops = static_cast<Word>(0x8080808080808080u);
  Word word;
  std::memcpy(&word, at, sizeof word);
  const Word below_blank = static_cast<Word>((word - kOnes * 0x20) & ~word);
  const Word above_tilde = static_cast<Word>((word + kOnes) | word);
  return ((below_blank | above_tilde) & kTops) == 0;
}

#if defined(__GNUC__)
// Sixteen bytes at a time, in the vectors GCC and clang give every target
// (on x86-64 one compare of SSE2): moved up by 0x60, the printable bytes
// are exactly those below -33 as signed bytes, and the others at or above.
inline bool is_printable_sixteen(const char* at) {
  using Unsigned = unsigned char __attribute__((vector_size(16)));
  using Signed = signed char __attribute__((vector_size(16)));
  Unsigned bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const Signed moved = reinterpret_cast<Signed>(bytes + 0x60);
  const Signed outside = moved >= -33;
  std::uint64_t halves[2];
  std::memcpy(halves, &outside, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}
#else
inline bool is_printable_sixteen(const char* at) {
  return is_printable_word<std::uint64_t>(at) && is_printable_word<std::uint64_t>(at + 8);
}
#endif

// A row of text is a few dozen bytes: it is looked at in blocks of sixteen,
// the last block again over the end of the one before; shorter text as two
// words of eight or of four that overlap the same way.
inline bool is_printable_ascii(std::string_view text) {
  const char* const data = text.data();
  const std::size_t n = text.size();
  if (n >= 16) {
    for (std::size_t at = 0; at + 16 <= n; at += 16) {
      if (!is_printable_sixteen(data + at)) return false;
    }
    return n % 16 == 0 || is_printable_sixteen(data + n - 16);
  }
  if (n >= 8) {
    return is_printable_word<std::uint64_t>(data) &&
           is_printable_word<std::uint64_t>(data + n - 8);
  }
  if (n >= 4) {
    return is_printable_word<std::uint32_t>(data) && is_printable_word<std::uint32_t>(data + n - 4);
  }
  for (std::size_t at = 0; at < n; ++at) {
    const auto byte = static_cast<unsigned char>(data[at]);
    if (byte < 0x20 || byte > 0x7e) return false;
  }
  return true;
}

}  // namespace football
