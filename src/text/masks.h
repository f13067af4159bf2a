#pragma once
// Fixed-width numeric fields: "###.##", "###", "####     ####     ", ...
// Each run of '#' (with at most one '.') is a field; other characters are
// written as they stand.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace football {

struct MaskField {
  int integer_places = 0;  // '#' before the point
  int decimals = 0;        // '#' after it
  bool has_point = false;
  int width() const { return integer_places + (has_point ? 1 + decimals : 0); }
};

// A mask read into its fields, each with the text that stands before it.
// It refers to the mask's text, which must outlive it: the program's masks
// are string literals.
class Mask {
 public:
  struct Part {
    std::string_view text_before;
    MaskField field;
  };

  // A mask is written as its text, where a Mask is asked for.
  Mask(const char* text) : Mask(std::string_view(text)) {}  // NOLINT(google-explicit-constructor)
  Mask(std::string_view text);                              // NOLINT(google-explicit-constructor)

  const std::vector<Part>& parts() const { return parts_; }
  // The text after the last field.
  std::string_view text_after() const { return text_after_; }

 private:
  std::vector<Part> parts_;
  std::string_view text_after_;
};

// The text that `mask` gives the values, one value per field.
std::string format_masked(const Mask& mask, std::initializer_list<float> values);

}  // namespace football
