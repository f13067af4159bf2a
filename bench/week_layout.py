#!/usr/bin/env python3
"""Writes cmake/week_layout.ld, the linker script that gathers the code and
the constants a week of football runs and reads (bench/README.md, "Where a
week's pages are").

    make bench                          # builds build-release with its map
    python3 bench/week_layout.py        # rewrites cmake/week_layout.ld
    python3 bench/week_layout.py --build DIR --out FILE

It runs the week of figure (b), week 15 with one printed copy, once under
valgrind's lackey, which reports every instruction and every load, and finds
each address in the program's link map (football.map, written by a build
configured with -DFOOTBALL_BENCH=ON). Every input section an instruction of
the week lies in goes into the script's text section, in the order the link
had them; the constants of the objects whose code runs, and those the week
reads from other objects, into its read-only one. Needs valgrind, and the
reference season `make bench` leaves in DIR/bench.

The script only orders sections: a name it lists that a later change of the
code no longer has matches nothing and is passed over, and code a week comes
to run later stays where the default layout puts it. Run this again after a
change of what a week runs, and see that (d) of `make bench` stays low.
"""

import argparse
import bisect
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_bench  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Run natively but not under valgrind, which gives a program no vDSO: the C
# library's start looks up the vDSO's clock functions in it.
NATIVE_ONLY_MEMBERS = ["dl-lookup.o", "dl-object.o", "dl-setup_hash.o",
                       "pthread_mutex_lock.o", "pthread_mutex_unlock.o"]

HEADER = """\
/* Written by bench/week_layout.py from one week run under valgrind: the input
   sections of code and of constants that week 15 of the reference season runs
   and reads, in one place each. The kernel maps the pages of a program 64 KiB
   at a time around each page first touched; with a week's code spread over
   the whole program it mapped most of it, at every start and again at exit.
   Only the order of sections changes. A name that is not in the link matches
   nothing. Run the script again after a change of what a week runs. */
"""


def input_sections(map_path):
    """(address, size, section, file) of every input section the link placed."""
    with open(map_path) as f:
        lines = f.read().split("\n")
    try:
        start = lines.index("Linker script and memory map")
    except ValueError:
        run_bench.fail("%s is not a link map" % map_path)
    sections = []
    pending = None  # a long section name stands on a line of its own
    for line in lines[start:]:
        m = re.match(r"^ (\.\S+)\s*$", line)
        if m:
            pending = m.group(1)
            continue
        m = re.match(r"^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            name = m.group(1) or pending
            pending = None
            address, size = int(m.group(2), 16), int(m.group(3), 16)
            if name and size > 0:
                sections.append((address, size, name, m.group(4)))
        elif not line.startswith("  "):
            pending = None
    sections.sort()
    return sections


def entry_point(program):
    out = subprocess.run(["readelf", "-h", program], check=True, capture_output=True,
                         text=True).stdout
    return int(re.search(r"Entry point address:\s+0x([0-9a-f]+)", out).group(1), 16)


def traced_week(build, trace_path):
    """Runs week 15 under lackey; returns its trace file."""
    bench_dir = os.path.join(build, "bench")
    snapshot = os.path.join(bench_dir, "snapshots", "week15")
    script = os.path.join(bench_dir, "week15.txt")
    if not os.path.isdir(snapshot) or not os.path.exists(script):
        run_bench.fail("no reference season in %s: run `make bench` first" % bench_dir)
    run_dir = tempfile.mkdtemp(prefix="week_layout.")
    run_bench.restore(run_dir, snapshot)
    runner = run_bench.Runner(run_dir, bench_dir)
    program = os.path.join(build, "football")
    result = runner.run(["/usr/bin/env", "valgrind", "--tool=lackey", "--trace-mem=yes",
                         "--log-file=" + trace_path, program], script)
    runner.check(result, 0, "football under lackey")
    run_bench.clear_dir(run_dir)
    os.rmdir(run_dir)


def touched(trace_path, base):
    """Addresses, in the program's own terms, of instructions run and of loads."""
    code, data = set(), set()
    with open(trace_path) as f:
        for line in f:
            kind = line[:2]
            if kind == "I ":
                code.add(int(line[3:line.index(",")], 16) - base)
            elif kind in (" L", " M"):
                data.add(int(line[3:line.index(",")], 16) - base)
    return code, data


# A static program has no loader: its first instruction is its entry point,
# which tells where valgrind put it.
def first_instruction(trace_path):
    with open(trace_path) as f:
        for line in f:
            if line.startswith("I "):
                return int(line[3:line.index(",")], 16)
    run_bench.fail("%s holds no instruction" % trace_path)


def sections_touched(sections, addresses, wanted):
    starts = [s[0] for s in sections]
    found = set()
    for a in addresses:
        i = bisect.bisect_right(starts, a) - 1
        if i >= 0 and a < sections[i][0] + sections[i][1] and wanted(sections[i][2]):
            found.add(i)
    return [sections[i] for i in sorted(found)]


def pattern(section, file, common_names):
    """A script pattern that matches this input section. A name only one
    input section has is matched by name alone (inline functions keep one
    copy, from whichever object the link took it from); a shared name, such
    as .text of a C library member, by its file too."""
    m = re.search(r"([^/]+\.a)\(([^)]+)\)$", file)
    if section not in common_names:
        return "*(%s)" % section
    if m:
        return "*%s:%s(%s)" % (m.group(1), m.group(2), section)
    return "*%s(%s)" % (os.path.basename(file), section)


def member_pattern(file, sections):
    """A pattern for the given sections of one object, in an archive or not."""
    m = re.search(r"([^/]+\.a)\(([^)]+)\)$", file)
    if m:
        return "*%s:%s(%s)" % (m.group(1), m.group(2), sections)
    return "*%s(%s)" % (os.path.basename(file), sections)


def member_name(file):
    m = re.search(r"\(([^)]+)\)$", file)
    return m.group(1) if m else os.path.basename(file)


# The C library picks one of several versions of a string function for the
# processor it runs on (its resolver runs at start), and valgrind's processor
# is not the one a week runs on: for every such function whose resolver or
# any version a week runs, its versions for AVX2 and for AVX-512 come along.
def processor_versions(code_sections, all_sections):
    members = {member_name(f) for _, _, _, f in all_sections if "libc.a(" in f}
    families = set()
    for _, _, _, file in code_sections:
        if "libc.a(" in file:
            families.add(re.split(r"[-.]", member_name(file))[0])
    for family in sorted(families):
        for kind, section in (("avx", ".text.avx"), ("evex", ".text.evex")):
            if any(m.startswith("%s-%s" % (family, kind)) for m in members):
                yield "*libc.a:%s-%s*.o(%s)" % (family, kind, section)


def is_merged(section):
    """Strings and constants the link merges: the map does not tell where their
    bytes end up, so they go with the object they come from."""
    return re.match(r"\.rodata(\..*)?\.(str|cst)\d", section) is not None or \
        re.match(r"\.rodata\.(str|cst)", section) is not None


def script_text(code_sections, constant_sections, all_sections):
    count = {}
    for s in all_sections:
        count[s[2]] = count.get(s[2], 0) + 1
    common = {name for name, n in count.items() if n > 1}
    out = [HEADER, "SECTIONS", "{", "  .text.week : {",
           "    /* Run at exit, and alone at the end of the code otherwise. */",
           "    KEEP (*(SORT_NONE(.fini)))"]
    seen = set()

    def add(p):
        if p not in seen:
            seen.add(p)
            out.append("    " + p)

    for _, _, section, file in code_sections:
        add(pattern(section, file, common))
    for p in processor_versions(code_sections, all_sections):
        add(p)
    out += ["    /* Run natively, not under valgrind, which gives a program no vDSO:",
            "       the C library looks up its clock functions there at start. */"]
    for member in NATIVE_ONLY_MEMBERS:
        add("*libc.a:%s(.text .text.*)" % member)
    out += ["  }", "}", "INSERT BEFORE .text;", "", "SECTIONS", "{", "  .rodata.week : {",
            "    /* The constants of every object whose code a week runs, and those",
            "       read from other objects. */"]
    files = []
    for _, _, _, file in code_sections:
        if file not in files:
            files.append(file)
    for file in files:
        add(member_pattern(file, ".rodata .rodata.*"))
    for _, _, section, file in constant_sections:
        if section in common:
            if not is_merged(section):
                add(member_pattern(file, ".rodata .rodata.*"))
        else:
            add("*(%s)" % section)
    for member in NATIVE_ONLY_MEMBERS:
        add("*libc.a:%s(.rodata .rodata.*)" % member)
    # After the other constants, not before: a section put before them would
    # land in the pages of the code.
    out += ["  }", "}", "INSERT AFTER .rodata;", ""]
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build-release"),
                    help="a build made by `make bench` (default build-release)")
    ap.add_argument("--out", default=os.path.join(ROOT, "cmake", "week_layout.ld"))
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "football")
    map_path = os.path.join(build, "football.map")
    if not os.path.exists(map_path):
        run_bench.fail("no %s: configure the build with -DFOOTBALL_BENCH=ON" % map_path)
    sections = input_sections(map_path)
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "lackey.txt")
        traced_week(build, trace)
        base = first_instruction(trace) - entry_point(program)
        code, data = touched(trace, base)
    code_sections = sections_touched(sections, code, lambda n: n.startswith(".text"))
    constant_sections = sections_touched(sections, data, lambda n: n.startswith(".rodata"))
    if not code_sections:
        run_bench.fail("no instruction of the trace lies in the map's code: another build?")
    with open(args.out, "w") as f:
        f.write(script_text(code_sections, constant_sections, sections))
    print("%s: %d code sections (%d bytes), %d constant sections (%d bytes)" % (
        args.out, len(code_sections), sum(s[1] for s in code_sections),
        len(constant_sections), sum(s[1] for s in constant_sections)))


if __name__ == "__main__":
    main()
