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
// only at such a byte, so they never set one for a text without it).
inline bool is_printable_ascii(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    const std::uint64_t below_blank = (word - kOnes * 0x20) & ~word;
    const std::uint64_t above_tilde = (word + kOnes) | word;
    if (((below_blank | above_tilde) & kTops) != 0) return false;
  }
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte > 0x7e) return false;
  }
  return true;
}

}  // namespace football
