#pragma once
// The place in the source a failure was raised from, as the error line's
// location code shows it: only the line. std::source_location would carry
// it, but libstdc++ 12 defines that only for compilers with
// __builtin_source_location, which clang 14 lacks; __builtin_LINE() as a
// default argument gives the caller's line in GCC and clang alike.

namespace football {

struct SourceLine {
  unsigned line = 0;

  // As a default argument (itself possibly the default argument of a
  // caller's parameter), the line the outermost call was written on.
  static constexpr SourceLine here(unsigned line = __builtin_LINE()) { return SourceLine{line}; }
};

}  // namespace football
