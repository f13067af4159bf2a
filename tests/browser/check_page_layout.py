#!/usr/bin/env python3
"""The backtest's season page as a browser lays it out.

Usage: check_page_layout.py OUTPUT_DIRECTORY NAME COMMAND [ARGS...]

Writes a page with COMMAND ARGS PAGE (the made-up season's page_sample, or
football-backtest ... --html), screenshots it with
headless chromium at 1280 and at 800 pixels wide, and checks each
screenshot: the right-most columns hold the page's background only (no
chart or table runs past the window's right edge), so do the bottom rows
(the whole page fits in the window, so nothing below was left unchecked),
and enough of it is not background (the page did draw). The screenshots
stay in OUTPUT_DIRECTORY for a person to look at.

At each width the page's tables are also measured in the browser, through a
copy of the page with a script added (the page itself has none): every
table sits in a box that fits the window and scrolls what does not fit
(checked as the page is, its closed tables opened, and again with every
table made wider than the window), and the page itself never needs a
sideways scroll.

Exits 77 when there is no chromium, which CTest reports as skipped.
"""

import html
import itertools
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import types
import zlib

BROWSERS = ("chromium", "chromium-browser", "google-chrome")
# Window widths, and a height that holds the whole page at that width.
WINDOWS = ((1280, 6000), (800, 9000))
RIGHT_COLUMNS = 6
BOTTOM_ROWS = 40
LEAST_CONTENT = 0.03  # share of the window's pixels that must not be background


def find_browser():
    for name in BROWSERS:
        path = shutil.which(name)
        if path:
            return path
    return None


def read_png(path):
    """(width, height, rows): each row the bytes of its pixels, 3 or 4 a pixel."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at = 8
    header = None
    compressed = []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at : at + 8])
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed.append(body)
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise ValueError(f"{path}: no IHDR chunk")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlace is read, "
                         f"not depth {depth} colour type {colour} interlace {interlace}")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(compressed))
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise ValueError(f"{path}: {len(raw)} bytes of image data for {width}x{height}")
    # Masks for adding the bytes of two rows at once in one big integer,
    # with no carry from one byte into the next.
    low7 = int.from_bytes(b"\x7f" * stride, "little")
    high1 = int.from_bytes(b"\x80" * stride, "little")
    rows = []
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = raw[start + 1 : start + 1 + stride]
        if kind == 0:
            row = bytes(line)
        elif kind == 1:  # Sub: each byte plus the one a pixel to its left
            out = bytearray(stride)
            for c in range(bpp):
                out[c::bpp] = bytes(map((255).__and__, itertools.accumulate(line[c::bpp])))
            row = bytes(out)
        elif kind == 2:  # Up: each byte plus the one above
            a = int.from_bytes(line, "little")
            b = int.from_bytes(prior, "little")
            row = (((a & low7) + (b & low7)) ^ ((a ^ b) & high1)).to_bytes(stride, "little")
        elif kind == 3:  # Average of left and above
            out = bytearray(line)
            for i in range(stride):
                left = out[i - bpp] if i >= bpp else 0
                out[i] = (out[i] + ((left + prior[i]) >> 1)) & 255
            row = bytes(out)
        elif kind == 4:  # Paeth
            out = bytearray(line)
            for i in range(stride):
                if i >= bpp:
                    a = out[i - bpp]
                    c = prior[i - bpp]
                else:
                    a = c = 0
                b = prior[i]
                p = a + b - c
                pa = abs(p - a)
                pb = abs(p - b)
                pc = abs(p - c)
                if pa <= pb and pa <= pc:
                    predictor = a
                elif pb <= pc:
                    predictor = b
                else:
                    predictor = c
                out[i] = (out[i] + predictor) & 255
            row = bytes(out)
        else:
            raise ValueError(f"{path}: row {y} has filter type {kind}")
        rows.append(row)
        prior = row
    return width, height, bpp, rows


def read_screenshot(path, width, height, what):
    """The screenshot at `path` and what is wrong with its size, at its right
    edge and at its bottom: (problems, shot). `shot` is None when the size is
    wrong; else it holds the rows, bytes per pixel (bpp), the background (the
    bottom left corner's colour, below the end of `what`, the page or the
    chart, and left of its content), a blank row of it, and the last row
    drawn."""
    got_width, got_height, bpp, rows = read_png(path)
    if (got_width, got_height) != (width, height):
        return [f"the screenshot is {got_width}x{got_height}, not {width}x{height}"], None
    background = rows[-1][:bpp]
    blank_row = background * width
    problems = []

    # Nothing at the right edge.
    edge = background * RIGHT_COLUMNS
    touched = [y for y, row in enumerate(rows) if row[-RIGHT_COLUMNS * bpp :] != edge]
    if touched:
        problems.append(f"something reaches the right edge (the last {RIGHT_COLUMNS} columns) "
                        f"in {len(touched)} rows, from row {touched[0]} to {touched[-1]}")

    # It ends above the window's bottom, so nothing below went unchecked.
    last = max((y for y, row in enumerate(rows) if row != blank_row), default=-1)
    if last >= height - BOTTOM_ROWS:
        problems.append(f"the {what} reaches row {last} of {height}: it does not end "
                        f"{BOTTOM_ROWS} rows above the bottom of the window")
    return problems, types.SimpleNamespace(rows=rows, bpp=bpp, background=background,
                                           blank_row=blank_row, last=last)


def check_screenshot(path, width, height):
    """The list of what is wrong with the screenshot at `path`."""
    problems, shot = read_screenshot(path, width, height, "page")
    if shot is None:
        return problems
    rows, bpp, background, blank_row = shot.rows, shot.bpp, shot.background, shot.blank_row

    # And it drew something.
    content = 0
    blank = int.from_bytes(blank_row, "little")
    for row in rows:
        if row == blank_row:
            continue
        # The bytes that differ from the background, each pixel's folded
        # into its first byte: the pixels that are not background.
        differ = int.from_bytes(row, "little") ^ blank
        folded = differ
        for shift in range(1, bpp):
            folded |= differ >> (8 * shift)
        firsts = folded.to_bytes(len(row), "little")[::bpp]
        content += len(firsts) - firsts.count(0)
    if content < LEAST_CONTENT * width * height:
        problems.append(f"only {content} pixels of {width * height} are not background")
    print(f"  {width}x{height}: the page ends at row {shot.last}, {content} pixels of content, "
          f"background #{background[:3].hex()}")
    return problems


def screenshot(browser, url, png, width, height):
    """Writes the screenshot of `url` in a window of width x height to
    `png`; "" or what went wrong."""
    if os.path.exists(png):
        os.remove(png)
    # A profile of its own, so that other chromiums running beside this one
    # do not share (or lock) it.
    with tempfile.TemporaryDirectory(prefix="football-browser-") as profile:
        command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--force-device-scale-factor=1", "--no-first-run",
                   f"--user-data-dir={profile}", f"--screenshot={png}",
                   f"--window-size={width},{height}", url]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             timeout=180, text=True, errors="replace")
    if not os.path.exists(png):
        print(run.stdout)
        return f"chromium wrote no screenshot (exit {run.returncode})"
    return ""


# Measures the page's tables as laid out, then again with each made wider
# than the window, and writes what it found as JSON into a <pre> of its own
# at the end of the body, where --dump-dom shows it.
MEASURE_TABLES = """
<script>
(function () {
  function measure(stage) {
    const window_width = document.documentElement.clientWidth;
    const found = [];
    document.querySelectorAll("table").forEach(function (table, i) {
      const box = table.closest(".table-wrap");
      const section = table.closest("section");
      const name = (box && box.id) || table.id ||
                   (section && section.id ? section.id + "'s table" : "table " + (i + 1));
      if (!box) { found.push(stage + ": " + name + " is in no .table-wrap box"); return; }
      const edge = box.getBoundingClientRect().right;
      if (edge > window_width + 0.5) {
        found.push(stage + ": " + name + "'s box ends at " + edge + " px, past the window's " +
                   window_width);
      }
      const overflow = getComputedStyle(box).overflowX;
      const wider = table.getBoundingClientRect().width > box.clientWidth + 0.5;
      if (wider && !(overflow === "auto" || overflow === "scroll")) {
        found.push(stage + ": " + name + " is wider than its box, which does not scroll");
      }
      if (wider && !(box.scrollWidth > box.clientWidth)) {
        found.push(stage + ": " + name + " is cut off: its box (" + box.clientWidth +
                   " px) does not scroll to its width");
      }
    });
    if (document.documentElement.scrollWidth > window_width) {
      found.push(stage + ": the page is " + document.documentElement.scrollWidth +
                 " px wide in a window of " + window_width);
    }
    return found;
  }
  document.querySelectorAll("details").forEach(function (d) { d.open = true; });
  const tables = document.querySelectorAll("table").length;
  let found = measure("as laid out");
  const wide = 2 * document.documentElement.clientWidth;
  document.querySelectorAll("table").forEach(function (t) { t.style.minWidth = wide + "px"; });
  found = found.concat(measure("each table " + wide + " px wide"));
  const report = document.createElement("pre");
  report.id = "table-report";
  report.textContent = JSON.stringify({tables: tables, problems: found});
  document.body.appendChild(report);
})();
</script>
"""


def check_tables(browser, page, out_dir, name, width, height):
    """The list of what is wrong with the page's tables at `width`."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    if "</body>" not in text:
        return ["the page has no </body>"]
    measured = os.path.abspath(os.path.join(out_dir, f"{name}_tables.html"))
    with open(measured, "w", encoding="utf-8") as f:
        f.write(text.replace("</body>", MEASURE_TABLES + "</body>", 1))
    with tempfile.TemporaryDirectory(prefix="football-browser-") as profile:
        command = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--force-device-scale-factor=1", "--no-first-run",
                   f"--user-data-dir={profile}", f"--window-size={width},{height}",
                   "--dump-dom", "file://" + measured]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             timeout=180, text=True, errors="replace")
    start = run.stdout.find('<pre id="table-report">')
    end = run.stdout.find("</pre>", start)
    if start < 0 or end < 0:
        return [f"chromium showed no measure of the tables (exit {run.returncode})"]
    report = json.loads(html.unescape(run.stdout[start + len('<pre id="table-report">'):end]))
    if report["tables"] == 0:
        return ["the page has no table to measure"]
    print(f"  {width} px: {report['tables']} tables measured")
    return report["problems"]


def main(argv):
    # OUT_DIR NAME COMMAND...: COMMAND, with the page's path after its last
    # argument, writes the page.
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, name, generator = argv[1], argv[2], argv[3:]
    browser = find_browser()
    if browser is None:
        print("skipped: no chromium found")
        return 77
    os.makedirs(out_dir, exist_ok=True)
    page = os.path.abspath(os.path.join(out_dir, f"{name}.html"))
    subprocess.run(generator + [page], check=True, timeout=120, stdout=subprocess.DEVNULL)
    print(f"page: {page}")

    failures = []
    for width, height in WINDOWS:
        png = os.path.abspath(os.path.join(out_dir, f"{name}_{width}.png"))
        problem = screenshot(browser, "file://" + page, png, width, height)
        if problem:
            failures.append(f"{width} px: {problem}")
            continue
        print(f"screenshot: {png}")
        for problem in check_screenshot(png, width, height):
            failures.append(f"{width} px: {problem}")
        for problem in check_tables(browser, page, out_dir, name, width, 2000):
            failures.append(f"{width} px: {problem}")

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
