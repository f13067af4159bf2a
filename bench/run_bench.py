#!/usr/bin/env python3
"""How close football comes to the cost of its own I/O.

Run by `make bench` after a Release build:

    python3 bench/run_bench.py [--build build-release] [--runs 41] [--season-runs 41]

Builds two helpers into BUILD/bench (floor, from bench/floor.c, and
make_script, from bench/make_script.cpp), plays a reference season once to
learn what every week reads and writes, and then prints one line per figure:

  (a) start to the first prompt, end of input right after it
  (b) one whole week (week 15, one printed copy) in line-stream mode, on disk
  (c) a whole season of 16 weeks, one process per week, on disk
  (d) peak resident memory of (b)
  (e) terminal bytes of a screen-run week per printable character shown
  (f) CPU instructions of (b) under callgrind, with its costliest functions
  (g) the backtest's tuning grid, on one core and on all
  (h) the week of (b) on a tmpfs, where the disk costs nothing
  (i) football-replay of the whole season in one process, into an empty directory
  (j) football-history: the table on stdout, and the chart (--svg)

Times are ratios to the floor (bench/floor.c doing the same I/O) measured in
the same run: the two commands alternate, one round each, and each figure is
the median of the rounds' ratios (program / floor of the same round), so a
slow moment of the machine weighs on both sides of one ratio. Nothing here is
a test; no figure fails the build.
"""

import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEEKS = 16
BENCH_WEEK = 15  # the fullest week: reads both files, writes record 16 (1792 bytes)
COPY_NAME = "Bench"
DATA_FILES = ("FOOT1985.DAT", "FOOT1986.DAT", "CMLT1985.DAT", "SCOR1985.CSV")

# Ceilings that plain code meets; nothing is to be tuned below them.
CEILINGS = {"a": 1.5, "b": 1.35, "c": 1.25, "d": 1.5 * 1024 * 1024, "e": 1.3, "h": 1.6,
            "i": 1.25, "j": 1.5}
# The first ratings typed in week 1 are saved at once, as record 1 alone: one
# block of the ratings file.
FIRST_RECORD_BYTES = 128


def fail(message):
    sys.exit("bench: " + message)


# --- helpers ---------------------------------------------------------------


def newer(target, *sources):
    if not os.path.exists(target):
        return True
    t = os.path.getmtime(target)
    return any(os.path.getmtime(s) > t for s in sources)


def make_seasons_path(build):
    return os.path.join(build, "bench", "bench_make_seasons")


def grid_floor_path(build):
    return os.path.join(build, "bench", "bench_grid_floor")


def build_helpers(build, out):
    # Built by CMake with the program (FOOTBALL_BENCH=ON, see the Makefile).
    os.makedirs(out, exist_ok=True)
    floor = os.path.join(build, "bench", "bench_floor")
    make_script = os.path.join(build, "bench", "bench_make_script")
    for helper in (floor, make_script, make_seasons_path(build), grid_floor_path(build)):
        if not os.path.exists(helper):
            sys.exit(f"{helper} is missing: configure with -DFOOTBALL_BENCH=ON and build it")
    return floor, make_script


def write_scripts(make_script, out):
    """Reply files: the season with one printed copy a week, and week 15 as
    a screen run. Returns ({week: path}, screen_path, {path: line count})."""
    def make(path, args):
        text = subprocess.run([make_script] + args, check=True, capture_output=True,
                              text=True).stdout
        with open(path, "w") as f:
            f.write(text)
        return text.count("\n")

    lines = {}
    season = {}
    for w in range(1, WEEKS + 1):
        path = os.path.join(out, "week%02d.txt" % w)
        args = [str(w)] + (["--init"] if w == 1 else []) + ["--copy", COPY_NAME]
        lines[path] = make(path, args)
        season[w] = path
    screen = os.path.join(out, "week%02d-screen.txt" % BENCH_WEEK)
    lines[screen] = make(screen, [str(BENCH_WEEK)])
    return season, screen, lines


def clear_dir(d):
    for name in os.listdir(d):
        p = os.path.join(d, name)
        if os.path.isdir(p):
            shutil.rmtree(p)
        else:
            os.unlink(p)


def restore(run_dir, snapshot):
    clear_dir(run_dir)
    if snapshot:
        for name in os.listdir(snapshot):
            shutil.copy2(os.path.join(snapshot, name), run_dir)


def file_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Runner:
    """Spawns a command in the run directory with stdin, stdout and stderr
    on files and times it from spawn to reaping."""

    def __init__(self, run_dir, out):
        self.run_dir = run_dir
        self.out = out  # for the helpers' own files
        self.stdout = os.path.join(run_dir, "stdout.txt")
        self.stderr = os.path.join(run_dir, "stderr.txt")
        self.printer = os.path.join(run_dir, "printer.out")
        self.env = dict(os.environ, FOOTBALL_PRINTER=self.printer)
        self.env.pop("TERM", None)

    def run(self, argv, stdin):
        wr = os.O_WRONLY | os.O_CREAT | os.O_TRUNC
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, stdin, os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, self.stdout, wr, 0o644),
            (os.POSIX_SPAWN_OPEN, 2, self.stderr, wr, 0o644),
        ]
        os.chdir(self.run_dir)  # the child starts where the parent is
        start = time.perf_counter_ns()
        pid = os.posix_spawn(argv[0], argv, self.env, file_actions=actions)
        _, status, usage = os.wait4(pid, 0)
        elapsed = time.perf_counter_ns() - start
        return elapsed, os.waitstatus_to_exitcode(status), usage

    def check(self, result, expected, what):
        if result[1] != expected:
            err = (file_bytes(self.stderr) or b"").decode(errors="replace")
            out = (file_bytes(self.stdout) or b"").decode(errors="replace")
            fail("%s ended with status %d, not %d\n--- stderr\n%s--- end of stdout\n%s"
                 % (what, result[1], expected, err[-2000:], out[-2000:]))
        return result


# --- the reference season ---------------------------------------------------


def file_identity(path):
    """What tells a replaced file from an untouched one: a save renames a
    new file over the old, so the inode changes even when the bytes do not."""
    try:
        st = os.stat(path)
    except FileNotFoundError:
        return None
    return (st.st_ino, st.st_mtime_ns, st.st_size)


def save_list(written):
    """The files of a week's save, in the order the program saves them, as
    the floor's --save argument."""
    order = ("FOOT1985.DAT", "FOOT1986.DAT", "CMLT1985.DAT", "SCOR1985.CSV")
    return ",".join("%s=%d" % (name, written[name]) for name in order if written[name])


def week_saves(w, written):
    """The floor's --save arguments of week w: week 1 saves the typed first
    ratings before the week."""
    saves = ["--save", "FOOT1985.DAT=%d" % FIRST_RECORD_BYTES] if w == 1 else []
    return saves + ["--save", save_list(written)]


def week_floor_args(w, replies, out_bytes, printed, before, written):
    """The floor's arguments for one week's run: the lock, the files the run
    reads (those there before it; FOOT1986.DAT only in week 16, whose save
    patches it), the replies and transcript, the printer and the saves."""
    args = ["--lock"]
    for name in ("FOOT1985.DAT", "CMLT1985.DAT", "SCOR1985.CSV"):
        if before[name] is not None:
            args += ["--read", name]
    if w == WEEKS:
        args += ["--read", "FOOT1986.DAT"]
    args += ["--replies", str(replies), "--out", str(out_bytes), "--printer", str(printed)]
    return args + week_saves(w, written)


def reference_season(runner, program, season, lines, snapshots):
    """Plays the season once, keeping the files each week starts from, and
    returns what each week did: the floor's arguments for that week."""
    run_dir = runner.run_dir
    restore(run_dir, None)
    weeks = {}
    for w in range(1, WEEKS + 1):
        snap = os.path.join(snapshots, "week%02d" % w)
        os.makedirs(snap, exist_ok=True)
        clear_dir(snap)
        before = {}
        for name in DATA_FILES:
            path = os.path.join(run_dir, name)
            before[name] = file_identity(path)
            if before[name] is not None:
                shutil.copy2(path, snap)
        if os.path.exists(runner.printer):
            os.unlink(runner.printer)
        runner.check(runner.run([program], season[w]), 0, "week %d" % w)
        written = {}
        for name in DATA_FILES:
            now = file_identity(os.path.join(run_dir, name))
            written[name] = now[2] if now is not None and now != before[name] else 0
        if w == WEEKS and written["CMLT1985.DAT"]:
            fail("week 16 rewrote the statistics file")
        printed = os.path.getsize(runner.printer) if os.path.exists(runner.printer) else 0
        weeks[w] = week_floor_args(w, lines[season[w]], os.path.getsize(runner.stdout), printed,
                                   before, written)
        for name in os.listdir(run_dir):
            if name not in DATA_FILES + ("stdout.txt", "stderr.txt", "printer.out"):
                fail("week %d left %s behind" % (w, name))
    return weeks


# --- figures ----------------------------------------------------------------


def alternate(runs, program_once, floor_once):
    prog, flo = [], []
    for _ in range(runs):
        prog.append(program_once())
        flo.append(floor_once())
    return prog, flo


def cost(result):
    """(wall, CPU) nanoseconds of a run: from spawn to reaping, and the user
    plus system time the child used."""
    usage = result[2]
    return result[0], int((usage.ru_utime + usage.ru_stime) * 1e9)


def median_ms(samples, which):
    return statistics.median(s[which] for s in samples) / 1e6


def time_line(tag, title, prog, flo):
    """The figure's line: the median of the rounds' ratios, beside the
    median times of each side."""
    p, f = median_ms(prog, 0), median_ms(flo, 0)
    ratio = statistics.median(a[0] / b[0] for a, b in zip(prog, flo))
    ceiling = CEILINGS[tag]
    return ("(%s) %-34s %9.3f ms  floor %8.3f ms  ratio %5.2f  ceiling <= %.2f  %-6s"
            "  (CPU %.3f ms, floor %.3f ms)"
            % (tag, title, p, f, ratio, ceiling, "met" if ratio <= ceiling else "MISSED",
               median_ms(prog, 1), median_ms(flo, 1)))


def figure_a(runner, program, floor, runs):
    restore(runner.run_dir, None)
    runner.check(runner.run([program], os.devnull), 130, "start-up run")
    out_bytes = os.path.getsize(runner.stdout)
    floor_argv = [floor, "--lock", "--replies", "1", "--out", str(out_bytes)]

    def prog_once():
        return cost(runner.check(runner.run([program], os.devnull), 130, "start-up run"))

    def floor_once():
        return cost(runner.check(runner.run(floor_argv, os.devnull), 0, "floor"))

    prog, flo = alternate(runs, prog_once, floor_once)
    return time_line("a", "start to first prompt", prog, flo)


def figure_b(runner, program, floor, script, snapshot, week_args, runs, tag="b",
             title="one week, one printed copy"):
    floor_argv = [floor] + week_args

    def once(argv):
        restore(runner.run_dir, snapshot)
        return cost(runner.check(runner.run(argv, script), 0, argv[0]))

    prog, flo = alternate(runs, lambda: once([program]), lambda: once(floor_argv))
    return time_line(tag, title, prog, flo)


def tmpfs_dir(wanted):
    """A fresh directory on a tmpfs, or None when `wanted`'s file system is
    not one."""
    parent = os.path.dirname(os.path.abspath(wanted))
    fs = subprocess.run(["stat", "-f", "-c", "%T", parent], capture_output=True,
                        text=True).stdout.strip()
    if fs != "tmpfs":
        return None
    os.makedirs(wanted, exist_ok=True)
    return wanted


def figure_h(runner, program, floor, script, snapshot, week_args, runs, shm):
    where = tmpfs_dir(shm)
    if where is None:
        return ["(h) one week on a tmpfs: %s is not on a tmpfs" % shm]
    try:
        tmp_runner = Runner(where, runner.out)
        return [figure_b(tmp_runner, program, floor, script, snapshot, week_args, runs, "h",
                         "one week on a tmpfs")]
    finally:
        shutil.rmtree(where, ignore_errors=True)


def figure_i(runner, replay, floor, results, weeks, runs):
    """football-replay of the reference season's results into an empty
    directory, in one process, against a floor reading the results and doing
    the replay's saves: each week's, and the first ratings before week 1."""
    if not os.path.exists(replay):
        return ["(i) skipped: %s is missing" % replay]
    argv = [replay, "--first-rating", "10", results]
    restore(runner.run_dir, None)
    runner.check(runner.run(argv, os.devnull), 0, "football-replay")
    floor_argv = [floor, "--lock", "--read", results]
    for w in range(1, WEEKS + 1):
        floor_argv += [a for a in weeks[w][weeks[w].index("--save"):]]
    floor_argv += ["--out", str(os.path.getsize(runner.stdout))]

    def once(a):
        restore(runner.run_dir, None)
        return cost(runner.check(runner.run(a, os.devnull), 0, a[0]))

    prog, flo = alternate(runs, lambda: once(argv), lambda: once(floor_argv))
    return [time_line("i", "football-replay, season, 1 process", prog, flo)]


def figure_j(runner, history, floor, season_end, runs):
    """football-history on the season as week 16 left it: the table on
    stdout, and the chart into a file, each against a floor that reads the
    ratings file and writes as many bytes the same way."""
    if not os.path.exists(history):
        return ["(j) skipped: %s is missing" % history]
    lines = []
    chart = os.path.join(runner.run_dir, "ratings.svg")
    for title, argv in (("football-history, table on stdout", [history]),
                        ("football-history --svg FILE", [history, "--svg", chart])):
        restore(runner.run_dir, season_end)
        runner.check(runner.run(argv, os.devnull), 0, "football-history")
        floor_argv = [floor, "--read", "FOOT1985.DAT"]
        if "--svg" in argv:
            floor_argv += ["--write", "ratings.svg=%d" % os.path.getsize(chart)]
        else:
            floor_argv += ["--out", str(os.path.getsize(runner.stdout))]

        def once(a):
            return cost(runner.check(runner.run(a, os.devnull), 0, a[0]))

        restore(runner.run_dir, season_end)
        prog, flo = alternate(runs, lambda: once(argv), lambda: once(floor_argv))
        lines.append(time_line("j", title, prog, flo))
    return lines


def peak_kib(runner, argv, script, snapshot, runs=3):
    """Peak resident memory in KiB, the largest of a few runs. Measured
    through /usr/bin/time: a child spawned from Python starts out with
    Python's own high-water mark, which would hide the program's."""
    report = os.path.join(runner.out, "maxrss.txt")
    peak = 0
    for _ in range(runs):
        restore(runner.run_dir, snapshot)
        runner.check(runner.run(["/usr/bin/time", "-f", "%M", "-o", report] + argv, script),
                     0, argv[0])
        with open(report) as f:
            peak = max(peak, int(f.read().split()[-1]))
    return peak


def figure_d(runner, program, floor, script, snapshot, week_args):
    if not os.access("/usr/bin/time", os.X_OK):
        return "(d) peak resident memory of (b): /usr/bin/time not found"
    p_kib = peak_kib(runner, [program], script, snapshot)
    f_kib = peak_kib(runner, [floor] + week_args, script, snapshot)
    return ("(d) %-34s %9d KiB floor %8d KiB ratio %5.2f  ceiling <= 1.5 MiB  %s"
            % ("peak resident memory of (b)", p_kib, f_kib, p_kib / f_kib,
               "met" if p_kib * 1024 <= CEILINGS["d"] else "MISSED"))


def figure_c(runner, program, floor, season, weeks, runs):
    def season_once(make_argv):
        restore(runner.run_dir, None)
        wall = cpu = 0
        for w in range(1, WEEKS + 1):
            r = cost(runner.check(runner.run(make_argv(w), season[w]), 0, "season week %d" % w))
            wall += r[0]
            cpu += r[1]
        return wall, cpu

    prog, flo = alternate(runs, lambda: season_once(lambda w: [program]),
                          lambda: season_once(lambda w: [floor] + weeks[w]))
    return time_line("c", "season of 16 weeks, 16 processes", prog, flo)


def printable_characters(transcript):
    """The characters a run put on the screen, from its line-stream
    transcript: no clear-screen marks, no line ends, no rub-outs."""
    text = transcript.replace("[clear screen]\n", "")
    return sum(1 for c in text if " " <= c <= "~")


def pty_run(program, script_lines, run_dir, env, quiet=0.1, give_up=5.0):
    """Runs the program on a 25x80 pseudo-terminal, typing each reply once
    the screen has been quiet for `quiet` seconds, as a user would. Returns
    (bytes written to the terminal, exit status, replies not typed); a
    program still silent `give_up` seconds after the last reply is killed."""
    pid, master = pty.fork()
    if pid == 0:
        try:
            os.chdir(run_dir)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.execve(program, [program], env)
        finally:
            os._exit(127)
    received = bytearray()
    pending = list(script_lines)
    silent_since = time.monotonic()
    while True:
        ready, _, _ = select.select([master], [], [], quiet)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # EIO: the program has closed the terminal
                break
            if not chunk:
                break
            received += chunk
            silent_since = time.monotonic()
        elif pending:
            os.write(master, pending.pop(0).encode() + b"\r")
            silent_since = time.monotonic()
        elif time.monotonic() - silent_since > give_up:
            os.kill(pid, 9)
            break
    os.close(master)
    _, status = os.waitpid(pid, 0)
    return bytes(received), os.waitstatus_to_exitcode(status), pending


def figure_e(runner, program, screen_script, snapshot):
    with open(screen_script) as f:
        replies = f.read().splitlines()
    restore(runner.run_dir, snapshot)
    runner.check(runner.run([program], screen_script), 0, "line-stream screen run")
    with open(runner.stdout, encoding="latin-1") as f:
        shown = printable_characters(f.read())
    restore(runner.run_dir, snapshot)
    env = dict(runner.env, TERM="xterm", LINES="25", COLUMNS="80")
    sent, status, left = pty_run(program, replies, runner.run_dir, env)
    with open(os.path.join(runner.out, "terminal.bytes"), "wb") as f:
        f.write(sent)  # kept for a look at what the terminal was sent
    if status != 0 or left:
        fail("full-screen run ended with status %d, %d replies not typed" % (status, len(left)))
    ratio = len(sent) / shown
    return ("(e) %-34s %9d B   shown %8d ch  ratio %5.2f  ceiling <= %.1f  %s"
            % ("terminal bytes, screen-run week", len(sent), shown, ratio, CEILINGS["e"],
               "met" if ratio <= CEILINGS["e"] else "MISSED"))


def callgrind(runner, argv, script, snapshot, out_file):
    restore(runner.run_dir, snapshot)
    cmd = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out_file] + argv
    with open(script) as stdin, open(os.devnull, "w") as sink:
        r = subprocess.run(cmd, stdin=stdin, stdout=sink, stderr=subprocess.PIPE,
                           env=runner.env, cwd=runner.run_dir, text=True)
    if r.returncode != 0:
        fail("callgrind of %s failed:\n%s" % (argv[0], r.stderr[-2000:]))
    with open(out_file) as f:
        for line in f:
            m = re.match(r"(?:summary|totals):\s+(\d+)", line)
            if m:
                return int(m.group(1))
    fail("no totals in " + out_file)


def top_functions(out_file, count=5):
    text = subprocess.run(["callgrind_annotate", out_file], check=True, capture_output=True,
                          text=True).stdout
    rows = []
    started = False
    for line in text.splitlines():
        if "file:function" in line:
            started = True
            continue
        if not started:
            continue
        m = re.match(r"\s*([\d,]+)\s+(?:\(\s*([\d.]+)%\)\s+)?(\S.*)$", line)
        if m:
            rows.append((m.group(1), m.group(2), m.group(3)))
            if len(rows) == count:
                break
    return rows


def figure_f(runner, program, floor, script, snapshot, week_args, out):
    if not shutil.which("valgrind"):
        return ["(f) instructions of (b): valgrind not found"]
    prog_out = os.path.join(out, "callgrind.football")
    floor_out = os.path.join(out, "callgrind.floor")
    p = callgrind(runner, [program], script, snapshot, prog_out)
    f = callgrind(runner, [floor] + week_args, script, snapshot, floor_out)
    lines = ["(f) %-34s %9d Ir  floor %8d Ir  ratio %5.2f  (reported)"
             % ("instructions of (b)", p, f, p / f)]
    for ir, share, name in top_functions(prog_out):
        lines.append("      %13s Ir %7s  %s" % (ir, (share + "%") if share else "", name))
    return lines


def linkage(path):
    """"static" or "dynamic", from the program headers: a static PIE has no
    interpreter either."""
    with open(path, "rb") as f:
        elf = f.read()
    if elf[:4] != b"\x7fELF" or elf[4] != 2:
        return "?"
    phoff, = struct.unpack_from("<Q", elf, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", elf, 0x36)
    for i in range(phnum):
        kind, = struct.unpack_from("<I", elf, phoff + i * phentsize)
        if kind == 3:  # PT_INTERP
            return "dynamic"
    return "static"


def figure_g(runner, backtest, tune_dir, runs=3):
    """The tuning's default grid over the reference season's results, on one
    core and on every core: wall seconds, median of `runs`."""
    if not os.path.exists(backtest):
        return ["(g) skipped: %s is missing" % backtest]
    lines = []
    for threads in (1, os.cpu_count() or 1):
        argv = [backtest, "--tune", "--threads", str(threads), "--dir", tune_dir,
                os.path.join(tune_dir, "SCOR1985.CSV")]
        samples = sorted(runner.check(runner.run(argv, "/dev/null"), 0, "the tuning")[0]
                         for _ in range(runs))
        lines.append("(g) football-backtest --tune, the default grid of 2080 seasons, "
                     "%d thread%s: %.3f s" % (threads, "" if threads == 1 else "s",
                                              samples[len(samples) // 2] / 1e9))
    return lines


def made_up_seasons(make_seasons, out):
    """37 made-up seasons, 1978 to 2014, in a directory of their own."""
    seasons_dir = os.path.join(out, "seasons")
    os.makedirs(seasons_dir, exist_ok=True)
    clear_dir(seasons_dir)
    subprocess.run([make_seasons, seasons_dir, "1978", "2014"], check=True)
    return seasons_dir


def figure_k(runner, backtest, seasons_dir, runs=11):
    """The backtest of 37 made-up seasons, 1978 to 2014, without tuning: it
    runs on one thread, so its wall time is one core's. Median of `runs`."""
    if not os.path.exists(backtest):
        return ["(k) skipped: %s is missing" % backtest]
    argv = [backtest, "--dir", seasons_dir, "--seasons", "1978-2014", "--first-rating", "10"]
    results = [runner.check(runner.run(argv, "/dev/null"), 0, "the backtest of seasons")
               for _ in range(runs)]
    wall = sorted(r[0] for r in results)[len(results) // 2] / 1e9
    cpu = sorted(cost(r)[1] for r in results)[len(results) // 2] / 1e9
    return ["(k) football-backtest --seasons 1978-2014, 37 made-up seasons of 224 games: "
            "%.3f s (CPU %.3f s; ceiling 1 s)" % (wall, cpu)]


def figure_l(runner, backtest, floor, seasons_dir, runs=5):
    """The tuning of the 37 made-up seasons on the default grid (20,800
    points), on 1, 2, 4 and every core, beside the floor (grid_floor.c): the
    same arithmetic in a plain C loop on one core. The grid's time is the
    command's less the same command without --tune (the seasons read, the
    chain backtested, its intervals), which runs on one thread whatever the
    count. Median wall time of `runs`; a season-run is one point's one
    season."""
    if not os.path.exists(backtest):
        return ["(l) skipped: %s is missing" % backtest]
    season_runs = 20800 * 37
    cores = os.cpu_count() or 1
    base = [backtest, "--dir", seasons_dir, "--seasons", "1978-2014", "--first-rating", "10"]

    def median_wall(argv, what):
        results = [runner.check(runner.run(argv, "/dev/null"), 0, what) for _ in range(runs)]
        return sorted(r[0] for r in results)[len(results) // 2] / 1e9

    untuned = median_wall(base, "the backtest of seasons")
    lines = ["(l) the same command without --tune: %.3f s" % untuned]
    grids = {}
    for threads in sorted({1, 2, 4, cores}):
        if threads > cores:
            continue
        wall = median_wall(base + ["--tune", "--threads", str(threads)], "the tuning of seasons")
        grid = max(wall - untuned, 1e-9)
        grids[threads] = grid
        line = ("(l) --seasons 1978-2014 --tune, 20,800 points, %d thread%s: %.3f s, the grid "
                "%.3f s" % (threads, "" if threads == 1 else "s", wall, grid))
        if threads == 1:
            line += ", %.0f season-runs a second" % (season_runs / grid)
        else:
            speed_up = grids[1] / grid
            line += ", speed-up %.2f (%.2f of %d)" % (speed_up, speed_up / threads, threads)
        lines.append(line)
    floor_wall = median_wall([floor, os.path.join(seasons_dir, "GAMES.TXT")], "the grid's floor")
    lines.append("(l) floor, the same grid's arithmetic in plain C, 1 thread: %.3f s, "
                 "%.0f season-runs a second; the grid / floor on one core %.2f (goal 1.5)"
                 % (floor_wall, season_runs / floor_wall, grids[1] / floor_wall))
    return lines


def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    fs = subprocess.run(["stat", "-f", "-c", "%T", "."], capture_output=True,
                        text=True).stdout.strip()
    return "machine: nproc %d, %s, kernel %s, run directory on %s, load %.1f" % (
        os.cpu_count(), model, os.uname().release, fs or "?", os.getloadavg()[0])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    ap.add_argument("--runs", type=int, default=41, help="rounds of each figure but (c) and (i)")
    ap.add_argument("--season-runs", type=int, default=41, help="rounds of (c) and (i)")
    ap.add_argument("--only", default="abcdefghijkl",
                    help="the figures to measure, e.g. --only ab")
    ap.add_argument("--dir", help="where the runs write their files (default BUILD/bench/run);"
                    " a tmpfs here leaves the disk out of the figures")
    ap.add_argument("--tmpfs", default="/dev/shm/football-bench-%d" % os.getpid(),
                    help="a directory to make on a tmpfs for (h), removed afterwards")
    args = ap.parse_args()
    if args.runs < 10 or args.season_runs < 10:
        fail("figures need at least 10 runs of each command")

    build = os.path.abspath(args.build)
    program = os.path.join(build, "football")
    if not os.path.exists(program):
        fail(program + " is missing: build it first (make bench)")
    out = os.path.join(build, "bench")
    floor, make_script = build_helpers(build, out)
    season, screen, lines = write_scripts(make_script, out)
    run_dir = os.path.abspath(args.dir) if args.dir else os.path.join(out, "run")
    snapshots = os.path.join(out, "snapshots")
    os.makedirs(run_dir, exist_ok=True)
    os.chdir(run_dir)
    runner = Runner(run_dir, out)

    weeks = reference_season(runner, program, season, lines, snapshots)
    # (g) tunes over the season as the reference run left it, after week 16.
    tune_dir = os.path.join(out, "tune")
    os.makedirs(tune_dir, exist_ok=True)
    for name in ("FOOT1985.DAT", "SCOR1985.CSV"):
        shutil.copy2(os.path.join(run_dir, name), tune_dir)
    # (i) replays the season's results, and (j) looks back at it, as week 16 left it.
    season_end = os.path.join(snapshots, "end")
    os.makedirs(season_end, exist_ok=True)
    clear_dir(season_end)
    for name in DATA_FILES:
        shutil.copy2(os.path.join(run_dir, name), season_end)
    results = os.path.join(out, "RESULTS.csv")
    shutil.copy2(os.path.join(run_dir, "SCOR1985.CSV"), results)
    snap = os.path.join(snapshots, "week%02d" % BENCH_WEEK)
    script = season[BENCH_WEEK]

    print(machine())
    print("program: %s (%d bytes, %s)" % (program, os.path.getsize(program), linkage(program)))
    print("floor: %s (%s)" % (floor, linkage(floor)))
    print("week %d's floor: %s" % (BENCH_WEEK, " ".join(weeks[BENCH_WEEK])))
    print("medians of the ratios of %d rounds (season: %d), program and floor alternating"
          % (args.runs, args.season_runs))
    sys.stdout.flush()
    week_args = weeks[BENCH_WEEK]
    figures = {
        "a": lambda: [figure_a(runner, program, floor, args.runs)],
        "b": lambda: [figure_b(runner, program, floor, script, snap, week_args, args.runs)],
        "c": lambda: [figure_c(runner, program, floor, season, weeks, args.season_runs)],
        "d": lambda: [figure_d(runner, program, floor, script, snap, week_args)],
        "e": lambda: [figure_e(runner, program, screen, snap)],
        "f": lambda: figure_f(runner, program, floor, script, snap, week_args, out),
        "g": lambda: figure_g(runner, os.path.join(build, "football-backtest"), tune_dir),
        "h": lambda: figure_h(runner, program, floor, script, snap, week_args, args.runs,
                              args.tmpfs),
        "i": lambda: figure_i(runner, os.path.join(build, "football-replay"), floor, results,
                              weeks, args.season_runs),
        "j": lambda: figure_j(runner, os.path.join(build, "football-history"), floor,
                              season_end, args.runs),
        "k": lambda: figure_k(runner, os.path.join(build, "football-backtest"),
                              made_up_seasons(make_seasons_path(build), out)),
        "l": lambda: figure_l(runner, os.path.join(build, "football-backtest"),
                              grid_floor_path(build),
                              made_up_seasons(make_seasons_path(build), out)),
    }
    for tag in sorted(set(args.only) & set(figures)):
        for line in figures[tag]():
            print(line, flush=True)
    restore(run_dir, None)


if __name__ == "__main__":
    main()
