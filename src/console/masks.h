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

// A mask read into its fields and the literal text before each, once. The
// reports' masks are string literals, read when the program is compiled: a
// report writes the same row mask for every team.
class Mask {
 public:
  static constexpr std::size_t kMostFields = 8;

  // A mask of the program's own, read at compile time.
  consteval Mask(const char* text) : Mask(std::string_view(text)) {}  // NOLINT: implicit
  // Reads up to kMostFields fields of `text`; what follows them is rest().
  constexpr explicit Mask(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && count_ < kMostFields) {
      const std::size_t literal_start = at;
      while (at < text.size() && !field_starts_at(text, at)) ++at;
      if (at == text.size()) {
        after_ = text.substr(literal_start);
        most_length_ += after_.size();
        return;
      }
      before_[count_] = text.substr(literal_start, at - literal_start);
      fields_[count_] = read_field(text, at);
      most_length_ += before_[count_].size() + static_cast<std::size_t>(fields_[count_].width()) +
                      kMostOverflow;
      ++count_;
    }
    rest_ = text.substr(at);
  }

  std::size_t field_count() const { return count_; }
  const MaskField& field(std::size_t i) const { return fields_[i]; }
  std::string_view before(std::size_t i) const { return before_[i]; }  // literal before field i
  std::string_view after() const { return after_; }  // literal after the last field
  std::string_view rest() const { return rest_; }    // the text past kMostFields fields
  // The longest text the fields and the text around them can give: a value
  // too big for its field takes up to kMostOverflow characters more
  // ("%" and an exponent).
  std::size_t most_length() const { return most_length_; }
  static constexpr std::size_t kMostOverflow = 8;

 private:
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

  std::array<MaskField, kMostFields> fields_{};
  std::array<std::string_view, kMostFields> before_{};
  std::size_t count_ = 0;
  std::size_t most_length_ = 0;
  std::string_view after_;
  std::string_view rest_;
};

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
