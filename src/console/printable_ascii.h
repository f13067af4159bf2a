#pragma once
// Whether a piece of text is printable ASCII (0x20 to 0x7e) throughout:
// nearly all the program's text is, and the screen and the printer each
// check every piece before passing it on as it is.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace football {

// Eight bytes at a time: in a word of them, a byte below 0x20 or above 0x7e
// leaves its top bit set in one of the two terms (borrows and carries start
// only at such a byte, so they never set one for a text without it). The
// bytes after the last whole word are looked at as the text's last eight,
// again, or for a text shorter than a word as words of four.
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

inline bool is_printable_ascii(std::string_view text) {
  const char* const data = text.data();
  const std::size_t n = text.size();
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 <= n; at += 8) {
      if (!is_printable_word<std::uint64_t>(data + at)) return false;
    }
    return n % 8 == 0 || is_printable_word<std::uint64_t>(data + n - 8);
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
