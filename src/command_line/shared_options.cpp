/*
 * Recognises, stores and checks the options that commands have in common. A pointer in
 * SharedOptions is both the place a value goes and the sign that the command takes the option.
 * set_shared_option writes through it without testing it, so takes_shared_option must have said
 * yes to the name first. check_shared_options compares stored values, so it belongs after the last
 * of them is set.
 */
#include "command_line/shared_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "text/reply.h"

namespace football {

bool takes_shared_option(const SharedOptions& options, std::string_view name) {
  return (name == "--dir" && options.dir != nullptr) ||
         (name == "--first-rating" && options.first_rating != nullptr) ||
         (name == "--first-ratings" && options.first_ratings_file != nullptr) ||
         (name == "--season" && options.season != nullptr) ||
         (name == "--new-team-rating" && options.new_team_rating != nullptr);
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
  } else if (name == "--season") {
    // The next season's year must have four digits too, for its file names.
    const bool year = value.size() == 4 &&
                      value.find_first_not_of("0123456789") == std::string::npos &&
                      value[0] != '0' && value != "9999";
    // What passes is exactly four digits, so std::stoi below can neither throw nor overflow.
    if (!year) return "--season wants a year from 1000 to 9998, not '" + value + "'";
    *options.season = std::stoi(value);
  } else if (name == "--new-team-rating") {
    const NumberReply rating = parse_number_reply(value);
    // Nothing is stored until the reply has parsed, so a refused value leaves the old one in
    // place.
    if (value.empty() || rating.status != NumberReplyStatus::ok) {
      return "--new-team-rating wants a number, not '" + value + "'";
    }
    *options.new_team_rating = rating.value;
  }
  // A name that matches no branch also ends here, with nothing set and no error.
  return {};
}

std::string check_shared_options(const SharedOptions& options) {
  // The pointers are tested first because a command may take only one of the two. has_value tells
  // a rating given as 0 from none given.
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
    // Copied at once, since later library calls may change errno.
    const int error = errno;
    return refusal + (error == ENOENT ? "there is no such directory" : std::strerror(error));
  }
  // stat follows symbolic links, so a link to a directory passes. A regular file gets its own
  // wording; the next line catches the other kinds, such as devices and pipes.
  if (S_ISREG(info.st_mode)) return refusal + "it is a file, not a directory";
  if (!S_ISDIR(info.st_mode)) return refusal + "it is not a directory";
  return {};
}

}  // namespace football
