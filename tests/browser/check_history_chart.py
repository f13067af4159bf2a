#!/usr/bin/env python3
"""football-history's chart as a browser shows it.

Usage: check_history_chart.py OUTPUT_DIRECTORY SAMPLE HISTORY

SAMPLE (history_chart_sample) writes a made-up finished season's ratings
files into OUTPUT_DIRECTORY/history_season, and HISTORY (football-history)
charts them as OUTPUT_DIRECTORY/history_chart.svg. The chart is then shown
two ways, put into a page (history_chart.html, the SVG inline, as a page of
one's own would hold it) and opened on its own, and each is screenshot with
headless chromium at 1280 and at 800 pixels wide. Each screenshot must hold
the page's background only in its right-most columns (nothing runs past the
window's right edge, as a chart of a fixed width wider than the window
would) and in its bottom rows (the whole chart is inside the window, so
nothing below went unchecked); its drawing must span most of the window's
width (it was scaled to the window, not drawn at a size of its own) and
cover enough pixels (it did draw). The screenshots stay in
OUTPUT_DIRECTORY for a person to look at.

Exits 77 when there is no chromium, which CTest reports as skipped.
"""

import os
import subprocess
import sys

# The PNG reader, the search for a browser, the screenshot and the checks of
# its edge and end are the season page's test's;
# importing it writes no compiled copy into the source tree.
sys.dont_write_bytecode = True
from check_page_layout import find_browser, read_screenshot, screenshot  # noqa: E402

# Window widths, and a height that holds the whole chart at that width (two
# panels across and three down, it is a little higher than it is wide).
WINDOWS = ((1280, 1800), (800, 1200))
LEAST_SPAN = 0.85  # share of the window's width from the first column drawn to the last
LEAST_CONTENT = 0.02  # share of the window's pixels that must not be background


def check_screenshot(path, width, height):
    """The list of what is wrong with the screenshot at `path`."""
    problems, shot = read_screenshot(path, width, height, "chart")
    if shot is None:
        return problems
    rows, bpp, background, blank_row = shot.rows, shot.bpp, shot.background, shot.blank_row

    # The pixels that are not background, and the columns they span.
    content = 0
    left, right = width, -1
    for row in rows:
        if row == blank_row:
            continue
        columns = [x for x in range(width) if row[x * bpp:(x + 1) * bpp] != background]
        content += len(columns)
        if columns:
            left = min(left, columns[0])
            right = max(right, columns[-1])
    span = right - left + 1 if right >= left else 0
    if span < LEAST_SPAN * width:
        problems.append(f"the chart spans {span} of {width} columns (from {left} to {right}): "
                        "it does not take the window's width")
    if content < LEAST_CONTENT * width * height:
        problems.append(f"only {content} pixels of {width * height} are not background")
    print(f"  {width}x{height}: the chart spans columns {left}-{right} and ends at row "
          f"{shot.last}, {content} pixels of content, background #{background[:3].hex()}")
    return problems


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir, sample, history = (os.path.abspath(a) for a in argv[1:])
    browser = find_browser()
    if browser is None:
        print("skipped: no chromium found")
        return 77

    season = os.path.join(out_dir, "history_season")
    os.makedirs(season, exist_ok=True)
    subprocess.run([sample, season], check=True, timeout=60)
    chart = os.path.join(out_dir, "history_chart.svg")
    subprocess.run([history, "--dir", season, "--svg", chart], check=True, timeout=60)
    with open(chart, encoding="utf-8") as f:
        svg = f.read()
    if "Final" not in svg:
        print("FAILED: the chart of a finished season has no Final")
        return 1
    # Inline in a page, without its XML declaration; the page sets no size
    # of its own, so the chart takes whatever width it has.
    page = os.path.join(out_dir, "history_chart.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                "<title>Ratings chart</title></head>\n<body>\n")
        f.write(svg[svg.index("<svg"):])
        f.write("</body></html>\n")
    print(f"chart: {chart}\npage: {page}")

    failures = []
    for name, path in (("page", page), ("alone", chart)):
        for width, height in WINDOWS:
            png = os.path.join(out_dir, f"history_chart_{name}_{width}.png")
            problem = screenshot(browser, "file://" + path, png, width, height)
            if problem:
                failures.append(f"{name}, {width} px: {problem}")
                continue
            print(f"screenshot: {png}")
            for problem in check_screenshot(png, width, height):
                failures.append(f"{name}, {width} px: {problem}")

    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
