#!/usr/bin/env python3
"""Renders a terminal capture (`tmux capture-pane -p -e`) as an SVG picture:
the PC's 16 text colours on black, in a monospace font, one cell per
character, with the cursor drawn as the PC's underline.

Python 3 standard library only. Reads the capture on standard input and
writes the SVG on standard output; the same capture gives the same bytes.

    screen_to_svg.py --columns 80 --rows 25 --cursor 24,12 < capture > screen.svg
"""

import argparse
import re
import sys
from xml.sax.saxutils import escape

# The PC's text palette (CGA/VGA), by PC colour number.
PC_PALETTE = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
]
DEFAULT_COLOUR = 7  # the terminal's default foreground stands for the PC's normal white

CELL_WIDTH = 9
CELL_HEIGHT = 18
FONT_SIZE = 15
BASELINE = 14  # from the top of a cell
MARGIN = 8
FONT = "'DejaVu Sans Mono', 'Liberation Mono', Consolas, Menlo, monospace"

SGR = re.compile(r"\x1b\[([0-9;:]*)m")
OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;:?]*[A-Za-z]|\][^\x07\x1b]*(\x07|\x1b\\)|.)")


def ansi_to_pc(ansi):
    """ANSI colour numbers count red=1, green=2, blue=4; the PC's count
    blue=1, green=2, red=4. The bright bit (8) is the same in both."""
    swapped = (ansi & 2) | ((ansi & 1) << 2) | ((ansi & 4) >> 2)
    return (ansi & 8) | swapped


def nearest_pc_colour(index):
    """A colour of the 256-colour cube or grey ramp, as the nearest PC colour."""
    if index < 16:
        return ansi_to_pc(index)
    if index < 232:
        index -= 16
        levels = [0, 95, 135, 175, 215, 255]
        rgb = (levels[index // 36], levels[index // 6 % 6], levels[index % 6])
    else:
        grey = 8 + 10 * (index - 232)
        rgb = (grey, grey, grey)

    def distance(pc):
        hex_colour = PC_PALETTE[pc]
        other = tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
        return sum((a - b) ** 2 for a, b in zip(rgb, other))

    return min(range(16), key=distance)


class Pen:
    """The foreground that the SGR sequences so far select."""

    def __init__(self):
        self.reset()

    def reset(self):
        self.ansi = None  # None: the terminal's default foreground
        self.bold = False

    def apply(self, params):
        codes = [int(p) if p.isdigit() else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif 30 <= code <= 37:
                self.ansi = code - 30
            elif 90 <= code <= 97:
                self.ansi = code - 90 + 8
            elif code == 39:
                self.ansi = None
            elif code in (38, 48) and i + 1 < len(codes):
                if codes[i + 1] == 5 and i + 2 < len(codes):
                    if code == 38:
                        self.ansi = codes[i + 2]
                    i += 2
                elif codes[i + 1] == 2:
                    i += 4
            i += 1

    def pc_colour(self):
        if self.ansi is None:
            return DEFAULT_COLOUR + (8 if self.bold else 0)
        if self.ansi < 8 and self.bold:
            return ansi_to_pc(self.ansi + 8)  # bold stands in for bright
        return nearest_pc_colour(self.ansi)


def parse_capture(text, columns, rows):
    """Rows of (character, PC colour) cells, padded with blanks to the size.
    tmux carries the pen from one captured row to the next, so this does too."""
    pen = Pen()
    screen = []
    for line in text.split("\n")[:rows]:
        cells = []
        pos = 0
        while pos < len(line):
            if line[pos] == "\x1b":
                match = SGR.match(line, pos)
                if match:
                    pen.apply(match.group(1))
                    pos = match.end()
                    continue
                match = OTHER_ESCAPE.match(line, pos)
                pos = match.end() if match else pos + 1
                continue
            cells.append((line[pos], pen.pc_colour()))
            pos += 1
        screen.append((cells + [(" ", DEFAULT_COLOUR)] * columns)[:columns])
    while len(screen) < rows:
        screen.append([(" ", DEFAULT_COLOUR)] * columns)
    return screen


def runs(row):
    """Stretches of one colour, blanks at either end dropped: (column, colour, text)."""
    found = []
    column = 0
    while column < len(row):
        colour = row[column][1]
        end = column
        while end < len(row) and row[end][1] == colour:
            end += 1
        text = "".join(ch for ch, _ in row[column:end])
        stripped = text.strip(" ")
        if stripped:
            start = column + len(text) - len(text.lstrip(" "))
            found.append((start, colour, stripped))
        column = end
    return found


def render(screen, columns, rows, cursor=None, title=None):
    width = columns * CELL_WIDTH + 2 * MARGIN
    height = rows * CELL_HEIGHT + 2 * MARGIN
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" role="img">',
    ]
    if title:
        out.append(f"<title>{escape(title)}</title>")
    out.append(f'<rect width="{width}" height="{height}" fill="#000000"/>')
    out.append(
        f'<g font-family="{escape(FONT)}" font-size="{FONT_SIZE}" xml:space="preserve">'
    )
    for y, row in enumerate(screen):
        baseline = MARGIN + y * CELL_HEIGHT + BASELINE
        for x, colour, text in runs(row):
            # textLength pins every run to its cells, whatever the font's widths.
            out.append(
                f'<text x="{MARGIN + x * CELL_WIDTH}" y="{baseline}" fill="{PC_PALETTE[colour]}" '
                f'textLength="{len(text) * CELL_WIDTH}" lengthAdjust="spacingAndGlyphs">'
                f"{escape(text)}</text>"
            )
    out.append("</g>")
    if cursor:
        row, column = cursor
        if 1 <= row <= rows and 1 <= column <= columns:
            colour = screen[row - 1][column - 1][1]
            out.append(
                f'<rect x="{MARGIN + (column - 1) * CELL_WIDTH}" '
                f'y="{MARGIN + row * CELL_HEIGHT - 3}" width="{CELL_WIDTH}" height="2" '
                f'fill="{PC_PALETTE[colour]}"/>'
            )
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--columns", type=int, default=80)
    parser.add_argument("--rows", type=int, default=25)
    parser.add_argument("--cursor", help="ROW,COLUMN counting from 1")
    parser.add_argument("--title", help="the picture's title, for screen readers")
    args = parser.parse_args()
    cursor = tuple(int(n) for n in args.cursor.split(",")) if args.cursor else None
    capture = sys.stdin.buffer.read().decode("utf-8", errors="replace")
    screen = parse_capture(capture, args.columns, args.rows)
    sys.stdout.write(render(screen, args.columns, args.rows, cursor, args.title))


if __name__ == "__main__":
    main()
