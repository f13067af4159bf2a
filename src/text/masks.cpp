#include "text/masks.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/decimal_digits.h"

namespace football {
namespace {

// Whether a field starts at mask[at]: a '#', or a '.' before one.
bool field_starts_at(std::string_view mask, std::size_t at) {
  if (mask[at] == '#') return true;
  return mask[at] == '.' && at + 1 < mask.size() && mask[at + 1] == '#';
}

// Reads the field that starts at `at` and moves `at` past it.
MaskField read_field(std::string_view mask, std::size_t& at) {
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

// The field's shape in exponent notation: a sign position, i - 1 integer
// digits, the point and d decimals when the field has them, "E", the
// exponent's sign and two digits.
std::string exponent_form(const MaskField& field, bool negative, const DecimalDigits& exact) {
  const int integer_digits = std::max(field.integer_places - 1, 0);
  // A field of one place still shows one digit.
  const int lead = (integer_digits == 0 && field.decimals == 0) ? 1 : integer_digits;
  const int significant = lead + field.decimals;
  DecimalDigits number = round_digits(exact, significant);
  // A carry to a new leading digit shifts the mantissa by one place.
  if (static_cast<int>(number.digits.size()) > significant) number.digits.resize(significant);
  number.digits.resize(significant, '0');

  std::string text(1, negative ? '-' : ' ');
  text.append(number.digits, 0, lead);
  if (field.has_point) {
    text += '.';
    text.append(number.digits, lead);
  }
  return text + exponent_text(number.point - lead);
}

// Appends the field's text for `value`. Its digits are those of the nine
// significant digits rounded once more at the field's decimals; a value
// that needs up to four places more than the field has is shown whole after
// a "%", a larger one in exponent notation after it.
void append_field(std::string& out, const MaskField& field, float value) {
  const DecimalDigits exact = decimal_digits(value);
  const DecimalDigits rounded = round_digits(exact, exact.point + field.decimals);
  const int count = static_cast<int>(rounded.digits.size());
  const auto digit = [&](int place) {
    return place >= 0 && place < count ? rounded.digits[static_cast<std::size_t>(place)] : '0';
  };
  std::string integer_part;  // "" when it is zero
  for (int place = 0; place < rounded.point; ++place) integer_part += digit(place);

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
    out += '%';
    out += exponent_form(field, negative, exact);
    return;
  }
  if (extra > 0) {
    out += '%';
  } else {
    out.append(static_cast<std::size_t>(-extra), ' ');
  }
  if (negative) out += '-';
  out += integer_part;
  if (field.has_point) {
    out += '.';
    for (int place = rounded.point; place < rounded.point + field.decimals; ++place) {
      out += digit(place);
    }
  }
}

}  // namespace

Mask::Mask(std::string_view text) {
  std::size_t at = 0;
  std::size_t literal_start = 0;
  while (at < text.size()) {
    if (!field_starts_at(text, at)) {
      ++at;
      continue;
    }
    const std::string_view before = text.substr(literal_start, at - literal_start);
    parts_.push_back({before, read_field(text, at)});
    literal_start = at;
  }
  text_after_ = text.substr(literal_start);
}

std::string format_masked(const Mask& mask, std::initializer_list<float> values) {
  std::string text;
  const float* value = values.begin();
  for (const Mask::Part& part : mask.parts()) {
    text += part.text_before;
    // The program gives one value per field; should one be missing, the
    // text stops at the field that has none.
    if (value == values.end()) return text;
    append_field(text, part.field, *value++);
  }
  text += mask.text_after();
  return text;
}

}  // namespace football
