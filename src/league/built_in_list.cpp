/*
 * Takes a comma-separated list apart from the front, each read resuming where the last one
 * stopped, so items must be asked for in the order the list holds them.
 */
#include "league/built_in_list.h"

#include <stdexcept>

#include "console/reply.h"

namespace football {

std::string BuiltInListReader::next_text() {
  size_t start = rest_.find_first_not_of(" \t");
  if (start == std::string_view::npos) start = rest_.size();
  rest_.remove_prefix(start);
  // From "7, -3" this takes "7" and leaves " -3". The last item has no comma and empties the rest;
  // reads after that return empty text.
  const size_t comma = rest_.find(',');
  std::string item(rest_.substr(0, comma));
  rest_.remove_prefix(comma == std::string_view::npos ? rest_.size() : comma + 1);
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  return item;
}

float BuiltInListReader::next_number() {
  const std::string item = next_text();
  const NumberReply n = parse_number_text(item);
  // The list is part of the program; a bad item is a build mistake.
  if (n.status != NumberReplyStatus::ok) throw std::logic_error("bad built-in number " + item);
  return n.value;
}

void BuiltInListReader::skip(int items) {
  for (int i = 0; i < items; ++i) next_text();
}

}  // namespace football
