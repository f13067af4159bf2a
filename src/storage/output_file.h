#pragma once
// The outputs the tools write where a person asks: a table, CSV, a chart.

#include <string>
#include <string_view>

namespace football {

// A regular file, or a new one, is replaced atomically like the data files,
// so a failed write never leaves half an output. Anything else the path
// names (a device, a pipe, a symbolic link) is written through. The reason
// it could not be written ("cannot write out.csv: No space left on
// device"), or "".
std::string write_output_file(const std::string& path, std::string_view contents);

// Whether both paths name one existing file.
bool same_file(const std::string& a, const std::string& b);

}  // namespace football
