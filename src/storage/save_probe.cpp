/*
 * Walks the paths in order, resolves each through its links, and creates and unlinks an empty
 * temporary file for the first path into each directory. The first failure ends the walk, leaving
 * `tried` at the path that met it.
 */
#include "storage/save_probe.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "storage/file_calls.h"
#include "storage/file_ops.h"
#include "storage/season_save.h"

namespace football {

namespace {

// The probe of `path`, whose links lead to `target`.
Status probe_save(FileOps& files, const std::string& path, const std::string& target) {
  const std::string temp = temporary_path(target);
  // The error number comes in as an argument because building the message may change errno.
  const auto refused = [&](int error_number, FileStep step, const char* what) {
    return failure(error_number, step)
        .with_cause(base_name(path) + " cannot be saved: " + what + " " + temp + ": " +
                    std::strerror(error_number));
  };
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = open_retrying(files, temp.c_str(), kCreate, 0600);
  if (fd < 0 && errno == EEXIST) {
    // The result needs no check: if the name is still taken, the second exclusive open fails too
    // and is reported as the create failure.
    files.unlink(temp.c_str());  // a leftover the recovery could not see
    fd = open_retrying(files, temp.c_str(), kCreate, 0600);
  }
  if (fd < 0) return refused(errno, FileStep::create, "cannot create");
  files.close(fd);
  if (files.unlink(temp.c_str()) != 0) return refused(errno, FileStep::write, "cannot remove");
  return {};
}

}  // namespace

Status probe_saves(FileOps& files, const std::vector<std::string>& paths, std::string& tried) {
  std::vector<std::string> directories;
  for (const std::string& path : paths) {
    // Set before the links are resolved, so a failure there has its path as well.
    tried = path;
    std::string target;
    if (Status resolved = resolve_links(files, path, target); !resolved.ok()) return resolved;
    const std::string directory = directory_of(target);
    // Directories are compared as text, so one reached under two spellings is probed twice, at the
    // cost of another create and unlink.
    if (std::find(directories.begin(), directories.end(), directory) != directories.end()) {
      continue;
    }
    directories.push_back(directory);
    if (Status probed = probe_save(files, path, target); !probed.ok()) return probed;
  }
  return {};
}

}  // namespace football
