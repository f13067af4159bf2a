/* The floor of the benchmark: the I/O of one week's run of football and
 * nothing else, so the program's figures can be read as ratios to the cost
 * of its own I/O.
 *
 *   floor REPLIES OUT_BYTES PRINTER_BYTES RATINGS_BYTES STATS_BYTES [RATINGS_SAVES]
 *
 * In the current directory it
 *   - reads FOOT1985.DAT and CMLT1985.DAT when they are there, as a run
 *     reads last week's ratings and statistics;
 *   - reads REPLIES lines from stdin, writing a share of OUT_BYTES to stdout
 *     before each one (a prompt has to reach the reader before its reply is
 *     read), and the rest after the last;
 *   - appends PRINTER_BYTES to the file named by FOOTBALL_PRINTER;
 *   - replaces FOOT1985.DAT with RATINGS_BYTES and CMLT1985.DAT with
 *     STATS_BYTES, each the way the program saves: mkstemp beside it, write,
 *     fsync, rename, fsync of the directory (so the rename lasts); the
 *     ratings RATINGS_SAVES times (default 1; a week that starts the season
 *     saves its typed ratings too). A size of 0 leaves that file alone.
 * Exit status 0. */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[1 << 16];

static void die(const char* what) {
  perror(what);
  exit(1);
}

static void write_all(int fd, const char* data, size_t size, const char* what) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      die(what);
    }
    data += n;
    size -= (size_t)n;
  }
}

/* Writes `size` bytes of filler, in pieces of at most the buffer's size. */
static void write_filler(int fd, size_t size, const char* what) {
  while (size > 0) {
    size_t n = size < sizeof buffer ? size : sizeof buffer;
    write_all(fd, buffer, n, what);
    size -= n;
  }
}

static void read_if_present(const char* name) {
  int fd = open(name, O_RDONLY);
  if (fd < 0) {
    if (errno == ENOENT) return;
    die(name);
  }
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
  close(fd);
}

static void replace_file(const char* name, size_t size) {
  char temp[64];
  snprintf(temp, sizeof temp, "%s.XXXXXX", name);
  int fd = mkstemp(temp);
  if (fd < 0) die("mkstemp");
  write_filler(fd, size, temp);
  if (fsync(fd) != 0) die("fsync");
  if (fchmod(fd, 0644) != 0) die("fchmod");
  if (close(fd) != 0) die("close");
  if (rename(temp, name) != 0) die("rename");
  int dir = open(".", O_RDONLY | O_DIRECTORY);
  if (dir < 0) die(".");
  if (fsync(dir) != 0) die("fsync .");
  close(dir);
}

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    fprintf(stderr,
            "usage: %s REPLIES OUT_BYTES PRINTER_BYTES RATINGS_BYTES STATS_BYTES"
            " [RATINGS_SAVES]\n",
            argv[0]);
    return 2;
  }
  const long replies = atol(argv[1]);
  const size_t out_bytes = (size_t)atol(argv[2]);
  const size_t printer_bytes = (size_t)atol(argv[3]);
  const size_t ratings_bytes = (size_t)atol(argv[4]);
  const size_t stats_bytes = (size_t)atol(argv[5]);
  const long ratings_saves = argc == 7 ? atol(argv[6]) : 1;
  memset(buffer, 'x', sizeof buffer);

  if (ratings_bytes > 0) read_if_present("FOOT1985.DAT");
  if (stats_bytes > 0) read_if_present("CMLT1985.DAT");

  const size_t share = out_bytes / (size_t)(replies + 1);
  char* line = NULL;
  size_t capacity = 0;
  for (long i = 0; i < replies; ++i) {
    write_filler(STDOUT_FILENO, share, "stdout");
    if (getline(&line, &capacity, stdin) < 0) break;
  }
  free(line);
  write_filler(STDOUT_FILENO, out_bytes - share * (size_t)replies, "stdout");

  if (printer_bytes > 0) {
    const char* printer = getenv("FOOTBALL_PRINTER");
    if (!printer) printer = "printer.out";
    int fd = open(printer, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) die(printer);
    write_filler(fd, printer_bytes, printer);
    if (close(fd) != 0) die(printer);
  }
  for (long i = 0; ratings_bytes > 0 && i < ratings_saves; ++i) {
    replace_file("FOOT1985.DAT", ratings_bytes);
  }
  if (stats_bytes > 0) replace_file("CMLT1985.DAT", stats_bytes);
  return 0;
}
