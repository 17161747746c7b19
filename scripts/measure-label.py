#!/usr/bin/env python3
"""Measures text on a screenshot: the height of its glyphs and their contrast with the
background (WCAG relative luminance).

    scripts/measure-label.py SHOT.png X Y W H [NAME]

The box (pixels, from the top left) holds one run of capitals or digits on a plain
background. The background is the box's most common colour; the text is what differs
from it most, on the side (lighter or darker) of its strongest pixel, so that the dark
shadow under light text does not count. Prints the name, the glyphs' height (the rows
where the text covers at least half of two pixels or more) and the contrast of the text's core.
"""
import collections
import subprocess
import sys


def pixels(shot, x, y, w, h):
    dump = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "txt:-"],
                          check=True, capture_output=True, text=True).stdout
    grid = {}
    for line in dump.splitlines()[1:]:
        where, _, rest = line.partition(":")
        col, row = (int(v) for v in where.split(","))
        values = rest.split("(")[1].split(")")[0].split(",")
        grid[(col, row)] = tuple(float(v) / 255.0 for v in values[:3])
    return grid


def luminance(colour):
    def channel(c):
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def measure(shot, x, y, w, h):
    grid = pixels(shot, x, y, w, h)
    counts = collections.Counter(tuple(round(c * 32) for c in colour) for colour in grid.values())
    common = counts.most_common(1)[0][0]
    background = [sum(colour[i] for colour in grid.values() if tuple(round(c * 32) for c in colour) == common) /
                  counts[common] for i in range(3)]
    strongest = max(grid.values(), key=lambda colour: contrast(colour, background))
    lighter = luminance(strongest) > luminance(background)
    # How far each pixel is from the background towards the text: 0 background, 1 text.
    span = luminance(strongest) - luminance(background)
    cover = {where: (luminance(colour) - luminance(background)) / span for where, colour in grid.items()}
    per_row = collections.Counter(row for (col, row), value in cover.items() if value >= 0.5)
    rows = sorted(row for row, count in per_row.items() if count >= 2)  # a stray pixel is no glyph
    core = sorted((contrast(colour, background) for where, colour in grid.items() if cover[where] >= 0.5))
    text_contrast = core[int(len(core) * 0.9)] if core else 1.0
    return (rows[-1] - rows[0] + 1 if rows else 0), text_contrast, lighter


def main():
    if len(sys.argv) < 6:
        sys.exit(__doc__)
    shot = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    name = sys.argv[6] if len(sys.argv) > 6 else shot
    height, ratio, _ = measure(shot, x, y, w, h)
    print(f"{name}: {height} px high, {ratio:.2f} : 1")


if __name__ == "__main__":
    main()
