#pragma once
// The 28 teams in league order and their 15-character names.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>


namespace football {

class Output;

constexpr int kTeams = 28;

// Slot 0 is empty; slots 1..28 are exactly 15 characters each.
inline constexpr std::array<std::string_view, kTeams + 1> team_names = {
    "",
    "Indianapolis   ",
    "New England    ",
    "Miami          ",
    "Buffalo        ",
    "New York Jets  ",
    "Pittsburgh     ",
    "Houston        ",
    "Cleveland      ",
    "Cincinnati     ",
    "Raiders        ",
    "Denver         ",
    "Kansas City    ",
    "Seattle        ",
    "San Diego      ",
    "New York Giants",
    "Dallas         ",
    "Philadelphia   ",
    "St. Louis      ",
    "Washington     ",
    "Chicago        ",
    "Green Bay      ",
    "Detroit        ",
    "Minnesota      ",
    "Tampa Bay      ",
    "Atlanta        ",
    "New Orleans    ",
    "Rams           ",
    "San Francisco  ",
};

// The same without their padding ("Raiders"), worked out when the program
// is compiled: the results file is written and read in them.
constexpr std::string_view without_padding(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}
template <std::size_t... K>
constexpr std::array<std::string_view, sizeof...(K)> without_padding(std::index_sequence<K...>) {
  return {without_padding(team_names[K])...};
}
inline constexpr std::array<std::string_view, kTeams + 1> plain_team_names =
    without_padding(std::make_index_sequence<kTeams + 1>{});

// The six divisions of 1985, in league order: each holds the teams first to
// last, and together they hold 1 to 28 once each: the league order lists
// the teams of a division together.
struct Division {
  std::string_view name;  // "AFC East"
  int first;
  int last;
};
extern const std::array<Division, 6> divisions;

// Team k's name without the padding ("Raiders").
std::string_view plain_team_name(int k);

// The team a person means by `text`: a name in any case, with blanks around
// it or not, or a number 1 to 28. 0 when it names none.
int team_named(std::string_view text);

// The team whose plain name is exactly `name` ("New York Giants"), or 0: the
// form the program writes itself, found without team_named's blanks, case
// and numbers.
int team_with_plain_name(std::string_view name);

// The team whose plain name the text at `at` starts with, followed by the
// byte `after` (which no name holds: a comma of the results file), or 0;
// `length` is then the name's length. The sixteen bytes at `at` must be
// there to read, whatever the text's own length: a name is at most fifteen.
// Inline, as the results file's reader looks up two names a row (the lookup
// is below): a text is looked up by its first four bytes and compared with
// the names that start so, in two words of eight.
inline int team_with_plain_name_before(const char* at, char after, std::size_t& length);

// Writes the name of team k on the screen, and on the printer while the
// output is printing; no blank and no line end after it. The index is a
// subscript of a name table with room for 255 names of which only 28 are
// filled: 29..255 write nothing, 0 or below and 256 or above end the run
// ("Illegal function call").
void write_team_name(Output& out, int k);

// How a plain name is found: a table of 64 slots by the name's first four
// bytes (every name has four), then a comparison. The first four bytes are
// taken as a number whatever the processor's byte order, and a multiplier
// sends the 24 different ones to 24 different slots: found when the
// program is compiled, the first odd one from the golden ratio's on that
// parts them. A slot holds the first team in league order whose name starts
// so; the names that share their start with it ("New ", "San ") follow it
// in a chain.
namespace plain_name_lookup {

inline constexpr std::size_t kShortest = [] {
  std::size_t shortest = plain_team_names[1].size();
  for (int k = 2; k <= kTeams; ++k) shortest = std::min(shortest, plain_team_names[k].size());
  return shortest;
}();
inline constexpr std::size_t kLongest = [] {
  std::size_t longest = 0;
  for (const std::string_view name : plain_team_names) longest = std::max(longest, name.size());
  return longest;
}();
static_assert(kShortest >= 4, "a name's slot is told by its first four bytes");
static_assert(kLongest < 16, "a name and the byte after it lie within sixteen bytes");

// The four bytes at `at`, the first lowest. The compiler makes one load of
// it where the processor stores numbers that way.
constexpr std::uint32_t four_bytes(const char* at) {
  const auto byte = [&](int i) { return std::uint32_t{static_cast<unsigned char>(at[i])}; };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

inline constexpr unsigned kSlotBits = 6;
inline constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
constexpr std::size_t slot(std::uint32_t start, std::uint32_t multiplier) {
  return static_cast<std::uint32_t>(start * multiplier) >> (32 - kSlotBits);
}

// Team k's name starts as team j's does, for a j before it.
constexpr bool starts_as_one_before(int k) {
  const std::uint32_t start = four_bytes(plain_team_names[k].data());
  for (int j = 1; j < k; ++j) {
    if (four_bytes(plain_team_names[j].data()) == start) return true;
  }
  return false;
}

inline constexpr std::uint32_t kMultiplier = [] {
  for (std::uint32_t multiplier = 0x9e3779b1u; multiplier < 0x9e3779b1u + 2 * 100000;
       multiplier += 2) {
    std::array<bool, kSlotCount> taken{};
    bool parted = true;
    for (int k = 1; k <= kTeams && parted; ++k) {
      if (starts_as_one_before(k)) continue;
      const std::size_t s = slot(four_bytes(plain_team_names[k].data()), multiplier);
      parted = !taken[s];
      taken[s] = true;
    }
    if (parted) return multiplier;
  }
  throw "no multiplier parts the names";  // a compile-time error
}();

// The first team whose name starts with a slot's four bytes; 0 in a slot of
// none.
inline constexpr std::array<unsigned char, kSlotCount> kFirst = [] {
  std::array<unsigned char, kSlotCount> first{};
  for (int k = kTeams; k >= 1; --k) {
    first[slot(four_bytes(plain_team_names[k].data()), kMultiplier)] =
        static_cast<unsigned char>(k);
  }
  return first;
}();

// The next team after team k whose name starts as k's does, or 0.
inline constexpr std::array<unsigned char, kTeams + 1> kNext = [] {
  std::array<unsigned char, kTeams + 1> next{};
  for (int k = 1; k <= kTeams; ++k) {
    for (int j = k + 1; j <= kTeams && next[k] == 0; ++j) {
      if (four_bytes(plain_team_names[j].data()) == four_bytes(plain_team_names[k].data())) {
        next[k] = static_cast<unsigned char>(j);
      }
    }
  }
  return next;
}();

// The first team that text starting with the four bytes at `at` may name,
// or 0; kNext has the others. Any text is looked up so, a name or not.
inline int first_candidate(const char* at) { return kFirst[slot(four_bytes(at), kMultiplier)]; }

// A name's bytes in two words of eight as a load of them gives them, the
// mask of the bytes that are the name's, its length and kNext's team: all
// a comparison with it looks up.
struct NameWords {
  std::uint64_t bytes[2];
  std::uint64_t mask[2];
  std::uint32_t length;
  std::uint32_t next;
};
inline constexpr std::array<NameWords, kTeams + 1> kNameWords = [] {
  std::array<NameWords, kTeams + 1> words{};
  for (int k = 1; k <= kTeams; ++k) {
    const std::string_view name = plain_team_names[k];
    for (std::size_t i = 0; i < name.size(); ++i) {
      const int shift = std::endian::native == std::endian::little
                            ? static_cast<int>(8 * (i % 8))
                            : static_cast<int>(8 * (7 - i % 8));
      words[k].bytes[i / 8] |= std::uint64_t{static_cast<unsigned char>(name[i])} << shift;
      words[k].mask[i / 8] |= std::uint64_t{0xff} << shift;
    }
    words[k].length = static_cast<std::uint32_t>(name.size());
    words[k].next = kNext[k];
  }
  return words;
}();

}  // namespace plain_name_lookup

inline int team_with_plain_name_before(const char* at, char after, std::size_t& length) {
  namespace lookup = plain_name_lookup;
  std::uint64_t text[2];
  std::memcpy(text, at, sizeof text);
  for (std::uint32_t k = lookup::first_candidate(at); k != 0;) {
    const lookup::NameWords& name = lookup::kNameWords[k];
    if ((((text[0] ^ name.bytes[0]) & name.mask[0]) | ((text[1] ^ name.bytes[1]) & name.mask[1])) ==
            0 &&
        at[name.length] == after) {
      length = name.length;
      return static_cast<int>(k);
    }
    k = name.next;
  }
  return 0;
}

}  // namespace football
