#include "console/masks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/decimal_digits.h"
#include "console/short_copy.h"

namespace football {
namespace {

using Field = MaskField;

std::string two_digits(int n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// The field's shape in exponent notation: a sign position, i - 1 integer
// digits, the point and d decimals when the field has them, "E", the
// exponent's sign and two digits.
std::string exponent_form(const Field& field, bool negative, const DecimalDigits& exact) {
  const int integer_digits = std::max(field.integer_places - 1, 0);
  // A field of one place still shows one digit.
  const int lead = (integer_digits == 0 && field.decimals == 0) ? 1 : integer_digits;
  const int significant = lead + field.decimals;
  DecimalDigits number = round_digits(exact, significant);
  // A carry to a new leading digit shifts the mantissa by one place.
  if (static_cast<int>(number.digits.size()) > significant) number.digits.resize(significant);
  number.digits.resize(significant, '0');
  const int exponent = number.point - lead;

  std::string text(1, negative ? '-' : ' ');
  text.append(number.digits, 0, lead);
  if (field.has_point) {
    text += '.';
    text.append(number.digits, lead);
  }
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  text += two_digits(exponent < 0 ? -exponent : exponent);
  return text;
}

// Below 2^24 every whole float is exactly its integer, and its nine digits
// are all of its digits: nothing to round.
constexpr float kWholeLimit = 16777216.0f;

// Writes a masked text's characters into room made for them beforehand (see
// Mask::most_length): an append to a string for each of a field's few
// pieces costs more than the pieces.
class Writer {
 public:
  explicit Writer(char* at) : at_(at) {}
  char* at() const { return at_; }
  void put(char c) { *at_++ = c; }
  void put(std::string_view text) { at_ = copy_short(at_, text); }
  void fill(std::size_t count, char c) {
    std::fill_n(at_, count, c);
    at_ += count;
  }
  // Eight bytes stored at once, of which the first `count` are kept: the
  // rest lie in the room every field has beyond its width (see
  // Mask::kMostOverflow) and are written over or cut off later.
  void put_eight(const char* eight, std::size_t count) {
    std::memcpy(at_, eight, 8);
    at_ += count;
  }

 private:
  char* at_;
};

// The field laid out from the rounded magnitude's digits: `integer_part`
// ("" when it is zero) and `decimal_part`, which is padded with zeros to the
// field's decimals.
void lay_out(Writer& out, const Field& field, float value, std::string_view integer_part,
             std::string_view decimal_part) {
  // The sign belongs to the value as given: -0.4 still shows its minus sign
  // after it has been rounded to 0.
  const bool negative = value < 0;
  const int sign_places = negative ? 1 : 0;
  // A number needs a digit; before a point the 0 is shown only when it fits.
  if (integer_part.empty() && (!field.has_point || sign_places + 1 <= field.integer_places)) {
    integer_part = "0";
  }
  const int needed = sign_places + static_cast<int>(integer_part.size());
  const int extra = needed - field.integer_places;
  if (extra > 4) {
    out.put('%');
    out.put(exponent_form(field, negative, decimal_digits(value)));
    return;
  }
  const int width = needed + (field.has_point ? 1 + field.decimals : 0);
  if (extra > 0) {
    out.put('%');
  } else {
    out.fill(static_cast<size_t>(field.width() - width), ' ');
  }
  if (negative) out.put('-');
  out.put(integer_part);
  if (field.has_point) {
    out.put('.');
    out.put(decimal_part);
    out.fill(static_cast<size_t>(field.decimals) - decimal_part.size(), '0');
  }
}

// A field of at most eight places before the point and eight after it.
bool is_short(const Field& field) {
  return field.integer_places >= 1 && field.integer_places <= 8 && field.decimals <= 8;
}

// A whole value from 0 up that fits its short field, nearly every field of
// a week: blanks, its digits, and zeros after the point, what lay_out
// gives it, in a few stores of eight bytes.
bool put_fitting_whole(Writer& out, const Field& field, long n) {
  char digits[16] = {};
  int count = 0;
  do {
    digits[7 - count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 && count < 8);
  if (n != 0 || count > field.integer_places) return false;
  static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  static constexpr char kZeros[8] = {'0', '0', '0', '0', '0', '0', '0', '0'};
  out.put_eight(kBlanks, static_cast<std::size_t>(field.integer_places - count));
  out.put_eight(digits + 8 - count, static_cast<std::size_t>(count));
  if (field.has_point) {
    out.put('.');
    out.put_eight(kZeros, static_cast<std::size_t>(field.decimals));
  }
  return true;
}

void append_field(Writer& out, const Field& field, float value) {
  // Whole values, most of a week's counts and points, need no digits
  // arithmetic: their integer's digits, and zeros after the point.
  const float magnitude = std::fabs(value);
  if (is_whole_below(magnitude, kWholeLimit)) {
    if (!(value < 0) && is_short(field) &&
        put_fitting_whole(out, field, static_cast<long>(magnitude))) {
      return;
    }
    char digits[16];
    const char* end = digits;
    if (magnitude != 0)
      end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(magnitude)).ptr;
    lay_out(out, field, value, std::string_view(digits, static_cast<size_t>(end - digits)), {});
    return;
  }
  // Any other value of the integers' range: its rounded digits in one
  // integer, split at the point.
  if (std::uint64_t scaled = 0; rounded_at_places(magnitude, field.decimals, scaled)) {
    char integer_digits[10];
    char decimals_text[8];
    std::uint64_t whole = scaled;
    for (int place = field.decimals - 1; place >= 0; --place) {
      decimals_text[place] = static_cast<char>('0' + whole % 10);
      whole /= 10;
    }
    // Below 2^24 once rounded, the integer part fits 32 bits; "" when it is 0.
    const char* const integer_end =
        whole == 0 ? integer_digits : put_digits(integer_digits, static_cast<std::uint32_t>(whole));
    lay_out(out, field, value,
            std::string_view(integer_digits, static_cast<std::size_t>(integer_end - integer_digits)),
            std::string_view(decimals_text, static_cast<std::size_t>(field.decimals)));
    return;
  }
  std::string integer_part;
  std::string decimal_part;
  const DecimalDigits exact = decimal_digits(value);
  const DecimalDigits rounded = round_digits(exact, exact.point + field.decimals);
  const int count = static_cast<int>(rounded.digits.size());
  for (int place = 0; place < std::max(rounded.point, 0); ++place) {
    integer_part += place < count ? rounded.digits[place] : '0';
  }
  for (int place = rounded.point; place < rounded.point + field.decimals; ++place) {
    decimal_part += (place >= 0 && place < count) ? rounded.digits[place] : '0';
  }
  lay_out(out, field, value, integer_part, decimal_part);
}

// The values given a masked text, taken one per field, and whether every
// field had one: the program always gives one value per field; should one
// be missing, the text stops at the field that has none.
struct ValueRun {
  const float* next;
  const float* end;
  bool whole = true;
};

// The fields of `mask` and the text around them, read as they come and
// written at `to`; where they end. Not inlined, as write_by_fields is not:
// the registers of either would be saved and restored for every row laid out
// in place.
[[gnu::noinline]] char* write_as_read(char* to, std::string_view mask, ValueRun& values) {
  Writer out(to);
  std::size_t at = 0;
  while (at < mask.size()) {
    const std::size_t literal_start = at;
    while (at < mask.size() && !Mask::field_starts_at(mask, at)) ++at;
    out.put(mask.substr(literal_start, at - literal_start));
    if (at == mask.size()) break;
    if (values.next == values.end) {
      values.whole = false;
      break;
    }
    const Field field = Mask::read_field(mask, at);
    append_field(out, field, *values.next++);
  }
  return out.at();
}

// The same from field `i` of a mask not read as it runs, of which text()[0,
// from) is written, `to` being where the rest goes. Not inlined in
// write_in_place, where it takes over from a value not laid out in place.
[[gnu::noinline]] char* write_by_fields(char* to, const Mask& mask, std::size_t i, std::size_t from,
                                        ValueRun& values) {
  Writer out(to);
  const std::string_view text = mask.text();
  for (; i < mask.field_count(); ++i) {
    const std::size_t start = mask.start(i);
    out.put(std::string_view(text.data() + from, start - from));
    if (values.next == values.end) {
      values.whole = false;
      return out.at();
    }
    const Field field = mask.field(i);
    append_field(out, field, *values.next++);
    from = start + static_cast<std::size_t>(field.width());
  }
  out.put(std::string_view(text.data() + from, text.size() - from));
  return out.at();
}

// What a field of whole places takes in place (see put_whole_in_place):
// values below 10^places, told by their bits, and the bits of a word of four
// places that lie past the field.
struct InPlaceShape {
  std::uint32_t limit_bits;
  std::uint32_t unused_bits;
};

// The tables of the fields laid out in place, together: one address for
// the loop over a row's fields to keep.
struct InPlaceTables {
  std::array<InPlaceShape, Mask::kMostPlacesInPlace + 1> shapes{};  // by places
  // The text of four places of 0 to 99, as a little-endian word holds it
  // (the first character in the low byte): two blanks and the number's
  // pair, a blank for a tens digit of 0.
  std::array<std::uint32_t, 100> four_places{};
  // Two digits as text, the same way: "00" to "99".
  std::array<std::uint16_t, 100> pairs{};
};
constexpr InPlaceTables kInPlace = [] {
  InPlaceTables tables;
  float limit = 1;
  for (int places = 0; places <= Mask::kMostPlacesInPlace; ++places) {
    tables.shapes[places] = {std::bit_cast<std::uint32_t>(limit),
                             8 * static_cast<std::uint32_t>(Mask::kMostPlacesInPlace - places)};
    limit *= 10;
  }
  for (int n = 0; n < 100; ++n) {
    const std::uint32_t tens = '0' + n / 10;
    const std::uint32_t ones = '0' + n % 10;
    tables.four_places[n] = 0x2020u | (n < 10 ? ' ' : tens) << 16 | ones << 24;
    tables.pairs[n] = static_cast<std::uint16_t>(tens | ones << 8);
  }
  return tables;
}();

// n below 10^4 as the text of four places, blanks before its digits.
std::uint32_t four_places(std::uint64_t n) {
  // The counts of a week are mostly below 100.
  if (n < 100) return kInPlace.four_places[n];
  const auto m = static_cast<std::uint32_t>(n);
  return kInPlace.four_places[m / 100] >> 16 | std::uint32_t{kInPlace.pairs[m % 100]} << 16;
}

// Lays a whole `value` from 0 up that fits the field of `places` places at
// `at` out as lay_out would, blanks and its digits, over the field's '#';
// false, and nothing changed, for any other value. The four bytes from `at`
// are changed at once by an exclusive or with their text xor '#', which
// turns each '#' into its character and leaves the bytes past the field (xor
// 0) as they were: they must have been written.
bool put_whole_in_place(char* at, int places, float value) {
  const InPlaceShape shape = kInPlace.shapes[places];
  // Below the limit by its bits: a negative value, -0 too, has its sign bit
  // and a NaN its exponent above every limit's. -0 is left to append_field.
  if (std::bit_cast<std::uint32_t>(value) >= shape.limit_bits) return false;
  const auto n = static_cast<std::int64_t>(value);
  if (static_cast<float>(n) != value) return false;
  constexpr std::uint32_t kHashes = 0x23232323;
  const std::uint32_t change =
      (four_places(static_cast<std::uint64_t>(n)) ^ kHashes) >> shape.unused_bits;
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  word ^= change;
  std::memcpy(at, &word, sizeof word);
  return true;
}

// A row of counts, whole values in fields of whole places that they fit, is
// the mask's text with each field's '#' written over: the text is copied at
// once and each value's blanks and digits put in its field. From the first
// value that is not laid out so, the fields are written one by one. For a
// mask of Plan::in_place and a value for every field; where the text ends.
[[gnu::noinline]] char* write_in_place(char* at, const Mask& mask, ValueRun& values) {
  const std::string_view text = mask.text();
  copy_short(at, text);
  // The bytes past the text that the last field's four-byte change keeps:
  // there is room for them (most_length()), and they are written first.
  std::memset(at + text.size(), 0, 4);
  // The next value kept apart from `values`: the text written might be the
  // pointer's bytes, for all the compiler knows.
  const float* next = values.next;
  for (std::size_t i = 0; i < mask.field_count(); ++i, ++next) {
    const std::size_t start = mask.start(i);
    if (!put_whole_in_place(at + start, mask.places(i), *next)) {
      values.next = next;
      return write_by_fields(at + start, mask, i, start, values);
    }
  }
  values.next = next;
  return at + text.size();
}

// Writes the fields of `mask` and the text around them at `at`, which has
// room for mask.most_length() characters, taking their values from `values`;
// where they end.
char* write_masked(char* at, const Mask& mask, ValueRun& values) {
  // The words of text laid out in place hold their first character in their
  // low byte.
  if (std::endian::native == std::endian::little && mask.plan() == Mask::Plan::in_place &&
      static_cast<std::size_t>(values.end - values.next) >= mask.field_count()) {
    return write_in_place(at, mask, values);
  }
  if (mask.plan() == Mask::Plan::as_read) return write_as_read(at, mask.text(), values);
  return write_by_fields(at, mask, 0, 0, values);
}

// The same appended to text[0, used), moving `used` past it.
bool append_masked(std::string& text, std::size_t& used, const Mask& mask, ValueRun& values) {
  text.resize(used + mask.most_length());
  used = static_cast<std::size_t>(write_masked(text.data() + used, mask, values) - text.data());
  return values.whole;
}

}  // namespace

std::string format_masked(const Mask& mask, std::initializer_list<float> values) {
  std::string text;
  std::size_t used = 0;
  ValueRun run{values.begin(), values.end()};
  if (append_masked(text, used, mask, run)) {
    // A mask of more fields than one Mask holds goes on in its rest().
    for (std::string_view rest = mask.rest(); !rest.empty();) {
      const Mask part(rest);
      if (!append_masked(text, used, part, run)) break;
      rest = part.rest();
    }
  }
  text.resize(used);
  return text;
}

std::string_view format_masked(const Mask& mask, std::initializer_list<float> values,
                               MaskedRoom& room) {
  if (!mask.rest().empty() || mask.most_length() > room.chars.size()) {
    room.spill = format_masked(mask, values);
    return room.spill;
  }
  ValueRun run{values.begin(), values.end()};
  const char* const end = write_masked(room.chars.data(), mask, run);
  return std::string_view(room.chars.data(), static_cast<std::size_t>(end - room.chars.data()));
}

std::string format_masked(std::string_view mask, std::initializer_list<float> values) {
  return format_masked(Mask(mask), values);
}

}  // namespace football
