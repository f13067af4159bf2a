#pragma once
// Text put into the XML of a chart or a page: the five characters XML
// gives a meaning written as entities, so no name or title can break it.

#include <string>
#include <string_view>

namespace football {

std::string xml_escaped(std::string_view text);

}  // namespace football
