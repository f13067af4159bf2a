#pragma once
// Reads the items of the built-in list: separated by commas, blanks before an
// item ignored, numbers converted like typed numbers.

#include <string>
#include <string_view>

namespace football {

class BuiltInListReader {
 public:
  explicit BuiltInListReader(std::string_view list) : rest_(list) {}

  std::string next_text();
  float next_number();
  void skip(int items);
  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace football
