/* The floor of the benchmark: the I/O of a run of football (or of
 * football-replay, football-history) and nothing else, so the program's
 * figures can be read as ratios to the cost of their own I/O.
 *
 *   floor [--lock] [--read FILE]... [--replies N] [--out BYTES]
 *         [--printer BYTES] [--save NAME=BYTES[,NAME=BYTES]...]...
 *         [--write FILE=BYTES]...
 *
 * In the current directory, in this order, it
 *   --lock     takes an exclusive flock on the directory, as a run does
 *              before anything else (held to the end);
 *   --read     reads FILE whole when it is there (each --read once);
 *   --replies  reads N lines from stdin, 4 KiB at a time; a share of the
 *              --out bytes belongs before each line, and what is pending
 *              goes to stdout before each read, as a prompt has to reach
 *              the reader before the program waits for its reply; the rest
 *              after the last; without --replies the --out bytes go out in
 *              one write at the end;
 *   --printer  appends BYTES to the file named by FOOTBALL_PRINTER;
 *   --save     saves the files of one --save together, all or nothing, as
 *              the program does (below); each --save is one save, in the
 *              order given;
 *   --write    replaces FILE with BYTES the way football-history replaces an
 *              output: mkstemp beside it, write, fsync, rename, fsync of the
 *              directory. FILE "-" is stdout, written once.
 *
 * A save is done in the cheapest order that keeps its guarantee (every file
 * old, or every file new, whatever dies when):
 *   1. each temporary file NAME.tmp.save is created with its mode, written
 *      and its writeback started (sync_file_range), then each is fsynced:
 *      the first sync commits them all;
 *   2. the journal FOOT1985.JNL is written and fsynced;
 *   3. the directory is fsynced once: the temporary files' names and the
 *      journal's are durable together, which is the commit;
 *   4. each temporary file is renamed over its target;
 *   5. the directory is fsynced once: the renames are durable;
 *   6. the journal is removed and the directory fsynced: a journal that
 *      came back after a crash would commit the next save's half-written
 *      temporary files, which have the same names.
 * The directory is synced through the descriptor the lock holds (a floor
 * without --lock opens the directory once for it).
 * Exit status 0; 1 on a failed call; 2 on a bad command line. */

#define _GNU_SOURCE /* sync_file_range */
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static char buffer[1 << 16];
static char journal[4096];
static char input[4096];

static void die(const char* what) {
  perror(what);
  exit(1);
}

static void usage(const char* program) {
  fprintf(stderr,
          "usage: %s [--lock] [--read FILE]... [--replies N] [--out BYTES] [--printer BYTES]\n"
          "       [--save NAME=BYTES[,NAME=BYTES]...]... [--write FILE=BYTES]...\n",
          program);
  exit(2);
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

/* A hint, as in the program: the data of every file of a save goes to the
 * disk before the first sync, which then commits them all. */
static void start_writeback(int fd) {
#ifdef __linux__
  (void)sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

static int directory = -1;

static int directory_fd(void) {
  if (directory < 0) directory = open(".", O_RDONLY | O_DIRECTORY);
  if (directory < 0) die(".");
  return directory;
}

static void sync_directory(void) {
  if (fsync(directory_fd()) != 0) die("fsync .");
}

/* Splits "NAME=BYTES" in place; returns the size. */
static size_t split_size(char* request, const char* program) {
  char* equals = strrchr(request, '=');
  if (!equals || equals == request) usage(program);
  *equals = '\0';
  return (size_t)atol(equals + 1);
}

#define MOST_FILES 8

/* FNV-1a, as the program's journal carries it. */
static uint32_t checksum(const char* bytes, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= (unsigned char)bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

static void save(char* list, const char* program) {
  char* names[MOST_FILES];
  char temps[MOST_FILES][256];
  size_t sizes[MOST_FILES];
  int count = 0;
  for (char* item = strtok(list, ","); item; item = strtok(NULL, ",")) {
    if (count == MOST_FILES) usage(program);
    sizes[count] = split_size(item, program);
    names[count] = item;
    snprintf(temps[count], sizeof temps[count], "%s.tmp.save", item);
    ++count;
  }
  int length = snprintf(journal, sizeof journal, "football save\n");
  int fds[MOST_FILES];
  for (int i = 0; i < count; ++i) {
    const char* temp = temps[i];
    fds[i] = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fds[i] < 0) die(temp);
    write_filler(fds[i], sizes[i], temp);
    start_writeback(fds[i]);
    length += snprintf(journal + length, sizeof journal - (size_t)length, "%s\t%s\n", temp,
                       names[i]);
  }
  for (int i = 0; i < count; ++i) {
    if (fsync(fds[i]) != 0) die("fsync");
    if (close(fds[i]) != 0) die("close");
  }
  const uint32_t sum = checksum(journal, (size_t)length);
  length += snprintf(journal + length, sizeof journal - (size_t)length, "end %d %08x\n", count,
                     (unsigned)sum);
  int fd = open("FOOT1985.JNL", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) die("FOOT1985.JNL");
  write_all(fd, journal, (size_t)length, "FOOT1985.JNL");
  if (fsync(fd) != 0) die("fsync");
  if (close(fd) != 0) die("close");
  sync_directory();
  for (int i = 0; i < count; ++i) {
    if (rename(temps[i], names[i]) != 0) die("rename");
  }
  sync_directory();
  if (unlink("FOOT1985.JNL") != 0) die("unlink");
  sync_directory();
}

static void replace_file(const char* name, size_t size) {
  if (strcmp(name, "-") == 0) {
    char* all = malloc(size ? size : 1);
    if (!all) die("malloc");
    memset(all, 'x', size);
    write_all(STDOUT_FILENO, all, size, "stdout");
    free(all);
    return;
  }
  char temp[256];
  snprintf(temp, sizeof temp, "%s.tmp.XXXXXX", name);
  int fd = mkstemp(temp);
  if (fd < 0) die("mkstemp");
  if (fchmod(fd, 0644) != 0) die("fchmod");
  write_filler(fd, size, temp);
  if (fsync(fd) != 0) die("fsync");
  if (close(fd) != 0) die("close");
  if (rename(temp, name) != 0) die("rename");
  sync_directory();
}

int main(int argc, char** argv) {
  int lock = 0;
  long replies = -1;
  size_t out_bytes = 0;
  size_t printer_bytes = 0;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (strcmp(a, "--lock") == 0) {
      lock = 1;
    } else if (i + 1 < argc && (strcmp(a, "--read") == 0 || strcmp(a, "--save") == 0 ||
                                strcmp(a, "--write") == 0)) {
      ++i;  /* taken in the second pass, in order */
    } else if (i + 1 < argc && strcmp(a, "--replies") == 0) {
      replies = atol(argv[++i]);
    } else if (i + 1 < argc && strcmp(a, "--out") == 0) {
      out_bytes = (size_t)atol(argv[++i]);
    } else if (i + 1 < argc && strcmp(a, "--printer") == 0) {
      printer_bytes = (size_t)atol(argv[++i]);
    } else {
      usage(argv[0]);
    }
  }
  memset(buffer, 'x', sizeof buffer);

  if (lock && flock(directory_fd(), LOCK_EX | LOCK_NB) != 0) die("flock");
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcmp(argv[i], "--read") == 0) read_if_present(argv[++i]);
  }

  if (replies >= 0) {
    /* Reply i is preceded by a share of the transcript. What is pending goes
     * out before each read of stdin, as the program sends its transcript
     * before it waits for input: replies already read (a file of them)
     * cost no write each. */
    const size_t share = out_bytes / (size_t)(replies + 1);
    size_t pending = 0;
    size_t have = 0; /* bytes of input[] not yet taken */
    size_t at = 0;   /* where they start */
    int ended = 0;
    for (long i = 0; i < replies && !ended; ++i) {
      pending += share;
      for (;;) {
        char* end = have > 0 ? memchr(input + at, '\n', have) : NULL;
        if (end) {
          const size_t taken = (size_t)(end - (input + at)) + 1;
          at += taken;
          have -= taken;
          break;
        }
        write_filler(STDOUT_FILENO, pending, "stdout");
        out_bytes -= pending;
        pending = 0;
        memmove(input, input + at, have);
        at = 0;
        if (have == sizeof input) have = 0; /* a line longer than the room */
        const ssize_t n = read(STDIN_FILENO, input + have, sizeof input - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          ended = 1;
          break;
        }
        have += (size_t)n;
      }
    }
  }

  if (printer_bytes > 0) {
    const char* printer = getenv("FOOTBALL_PRINTER");
    if (!printer) printer = "printer.out";
    int fd = open(printer, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) die(printer);
    write_filler(fd, printer_bytes, printer);
    if (close(fd) != 0) die(printer);
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcmp(argv[i], "--save") == 0) save(argv[++i], argv[0]);
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (strcmp(argv[i], "--write") == 0) {
      char* request = argv[++i];
      const size_t size = split_size(request, argv[0]);
      replace_file(request, size);
    }
  }
  write_filler(STDOUT_FILENO, out_bytes, "stdout");
  return 0;
}
