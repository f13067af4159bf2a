#include "command_line/shared_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "text/reply.h"

namespace football {

bool takes_shared_option(const SharedOptions& options, std::string_view name) {
  return (name == "--dir" && options.dir != nullptr) ||
         (name == "--first-rating" && options.first_rating != nullptr) ||
         (name == "--first-ratings" && options.first_ratings_file != nullptr);
}

std::string set_shared_option(const SharedOptions& options, std::string_view name,
                              const std::string& value) {
  if (name == "--dir") {
    if (value.empty()) return "--dir wants a directory";
    *options.dir = value;
  } else if (name == "--first-rating") {
    // An empty reply reads as 0; on the command line it is no number.
    const NumberReply rating = parse_number_reply(value);
    if (value.empty() || rating.status != NumberReplyStatus::ok) {
      return "--first-rating wants a number, not '" + value + "'";
    }
    *options.first_rating = rating.value;
  } else if (name == "--first-ratings") {
    if (value.empty()) return "--first-ratings wants a file";
    *options.first_ratings_file = value;
  }
  return {};
}

std::string check_shared_options(const SharedOptions& options) {
  if (options.first_rating != nullptr && options.first_ratings_file != nullptr &&
      options.first_rating->has_value() && !options.first_ratings_file->empty()) {
    return "give --first-rating or --first-ratings, not both";
  }
  return {};
}

std::string directory_refusal(const std::string& dir) {
  const std::string refusal = "cannot use the directory " + dir + ": ";
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) {
    const int error = errno;
    return refusal + (error == ENOENT ? "there is no such directory" : std::strerror(error));
  }
  if (S_ISREG(info.st_mode)) return refusal + "it is a file, not a directory";
  if (!S_ISDIR(info.st_mode)) return refusal + "it is not a directory";
  return {};
}

}  // namespace football
