#pragma once
// Fixed-width numeric fields: "###.##", "###", "####     ####     ", ...
// Each run of '#' (with at most one '.') is a field; other characters are
// written as they stand.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace football {

struct MaskField {
  int integer_places = 0;  // '#' before the point
  int decimals = 0;        // '#' after it
  bool has_point = false;
  constexpr int width() const { return integer_places + (has_point ? 1 + decimals : 0); }
};

// A mask read into its fields, once. The reports' masks are string
// literals, read when the program is compiled: a report writes the same row
// mask for every team. A Mask is made as a temporary at each call, so it
// keeps little: its text, where its part ends, and where each field lies and
// its shape, a byte each.
class Mask {
 public:
  static constexpr std::size_t kMostFields = 8;
  // The most places of a field laid out in place, and the longest text of
  // such fields (see plan()): a report's counts take four.
  static constexpr int kMostPlacesInPlace = 4;
  static constexpr std::size_t kLongestInPlace = 64;

  // How the fields are written.
  enum class Plan : unsigned char {
    // Every field is a run of at most kMostPlacesInPlace '#', in a text of at
    // most kLongestInPlace characters: the text is copied and whole values
    // put in their fields' places.
    in_place,
    // Each field and the text before it in turn.
    by_fields,
    // A field lies too far into the text, or is too wide, for a byte: the
    // text is read again as the fields are written.
    as_read,
  };

  // A mask of the program's own, read at compile time.
  consteval Mask(const char* text) : Mask(std::string_view(text)) {}  // NOLINT: implicit
  // Reads up to kMostFields fields of `text`; what follows them is rest().
  constexpr explicit Mask(std::string_view text) : text_(text.data()) {
    std::size_t at = 0;
    while (at < text.size() && count_ < kMostFields) {
      while (at < text.size() && !field_starts_at(text, at)) ++at;
      if (at == text.size()) break;
      const std::size_t start = at;
      const MaskField field = read_field(text, at);
      const int from_point = field.width() - field.integer_places;
      if (start > std::size_t{kByte} || field.integer_places > kByte || from_point > kByte) {
        plan_ = Plan::as_read;
      } else {
        starts_[count_] = static_cast<unsigned char>(start);
        places_[count_] = static_cast<unsigned char>(field.integer_places);
        from_point_[count_] = static_cast<unsigned char>(from_point);
        if (plan_ == Plan::in_place &&
            (field.has_point || field.integer_places > kMostPlacesInPlace)) {
          plan_ = Plan::by_fields;
        }
      }
      ++count_;
    }
    length_ = at;
    rest_length_ = text.size() - at;
    if (plan_ == Plan::in_place && (count_ == 0 || length_ > kLongestInPlace)) {
      plan_ = Plan::by_fields;
    }
  }

  std::size_t field_count() const { return count_; }
  // The text of the fields and the text around them, up to rest().
  std::string_view text() const { return {text_, length_}; }
  std::string_view rest() const { return {text_ + length_, rest_length_}; }  // past kMostFields
  Plan plan() const { return plan_; }
  // Where field i starts in text(), and its shape; not for Plan::as_read.
  std::size_t start(std::size_t i) const { return starts_[i]; }
  int places(std::size_t i) const { return places_[i]; }  // before the point
  MaskField field(std::size_t i) const {
    const int from_point = from_point_[i];
    return {places_[i], from_point > 0 ? from_point - 1 : 0, from_point > 0};
  }
  // The longest text the fields and the text around them can give: a value
  // too big for its field takes up to kMostOverflow characters more
  // ("%" and an exponent).
  std::size_t most_length() const { return length_ + kMostOverflow * count_; }
  static constexpr std::size_t kMostOverflow = 8;

  // Whether a field starts at mask[at]: a '#', or a '.' before one.
  static constexpr bool field_starts_at(std::string_view mask, std::size_t at) {
    if (mask[at] == '#') return true;
    return mask[at] == '.' && at + 1 < mask.size() && mask[at + 1] == '#';
  }
  // Reads the field that starts at `at` and moves `at` past it.
  static constexpr MaskField read_field(std::string_view mask, std::size_t& at) {
    MaskField field;
    while (at < mask.size()) {
      if (mask[at] == '#') {
        ++(field.has_point ? field.decimals : field.integer_places);
      } else if (mask[at] == '.' && !field.has_point) {
        field.has_point = true;
      } else {
        break;
      }
      ++at;
    }
    return field;
  }

 private:
  static constexpr int kByte = 255;

  const char* text_ = nullptr;
  std::size_t length_ = 0;
  std::size_t rest_length_ = 0;
  std::array<unsigned char, kMostFields> starts_{};
  std::array<unsigned char, kMostFields> places_{};
  // The places from the point on, the point's included: 0 without a point.
  std::array<unsigned char, kMostFields> from_point_{};
  unsigned char count_ = 0;
  Plan plan_ = Plan::in_place;
};
// A Mask is built anew, constants stored one by one, at every call that
// names a mask: the row of counts is written for every team.
static_assert(sizeof(Mask) <= 64, "a Mask made at each call should stay small");

// The text that `mask` gives the values, one value per field.
std::string format_masked(const Mask& mask, std::initializer_list<float> values);
// The same text, written in `room` when it fits there (a report's row does):
// a row's text without a string of its own. The view lasts as long as
// `room` and until its next use.
struct MaskedRoom {
  std::array<char, 192> chars;
  std::string spill;  // the text of a longer mask
};
std::string_view format_masked(const Mask& mask, std::initializer_list<float> values,
                               MaskedRoom& room);
// The same for a mask known only as the program runs, read at each call
// (a text such as a test's; a pointer names one of those too).
std::string format_masked(std::string_view mask, std::initializer_list<float> values);
inline std::string format_masked(const char* mask, std::initializer_list<float> values) {
  return format_masked(std::string_view(mask), values);
}

}  // namespace football
