#!/usr/bin/env python3
"""Writes the module's gauge bitmaps: one 8-bit (palette) BMP per resource id, "<id>.bmp", drawn
from simple shapes and lettering of our own, "bitmaps.txt" listing id, width and height, and the
resource script "bitmaps.rc" that binds each file to its id (US English, language 1033) for the
Windows module.

    make_bitmaps.py OUTPUT_FOLDER

A gauge that needs an image adds an entry to IMAGES: its resource id, its size in pixels and a
function that draws it on a Canvas. The Windows module binds every id through bitmaps.rc; the
simulated host reads the same files (or, on Windows, the module's resources).
"""

import math
import os
import struct
import sys

# The palette every image shares: index -> (r, g, b).
PALETTE = [
    (0, 0, 0),        # 0 black
    (255, 255, 255),  # 1 white
    (46, 48, 52),     # 2 bezel body, dark grey
    (70, 73, 78),     # 3 key face
    (110, 114, 120),  # 4 key edge
    (200, 200, 200),  # 5 legend grey
    (20, 22, 24),     # 6 screen surround
    (0, 40, 80),      # 7 instrument background blue
    (90, 60, 20),     # 8 instrument background brown
    (230, 200, 0),    # 9 yellow
    (0, 200, 0),      # 10 green
    (255, 236, 170),  # 11 lit legend
    (150, 30, 30),    # 12 close-button red
    (255, 160, 0),    # 13 amber lamp
    (230, 30, 30),    # 14 red lamp
    (60, 64, 68),     # 15 unlit lamp face
]
(BLACK, WHITE, BODY, KEY, EDGE, LEGEND, SURROUND, SKY, GROUND, YELLOW, GREEN, LIT,
 CLOSE_RED, AMBER, RED, UNLIT) = range(16)

# A 5 x 7 font: each glyph is seven rows of five columns, "#" inked.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "*": ["     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "],
    "#": [" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    ">": [" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "],
    "<": ["   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "],
    "/": ["    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    " ": ["     "] * 7,
}


class Canvas:
    def __init__(self, width, height, fill=BLACK):
        self.width = width
        self.height = height
        self.pixels = bytearray([fill]) * (width * height)

    def rect(self, x, y, w, h, colour):
        for row in range(max(0, y), min(self.height, y + h)):
            start = row * self.width
            left, right = max(0, x), min(self.width, x + w)
            if right > left:
                self.pixels[start + left:start + right] = bytes([colour]) * (right - left)

    def frame(self, x, y, w, h, colour, thickness=1):
        self.rect(x, y, w, thickness, colour)
        self.rect(x, y + h - thickness, w, thickness, colour)
        self.rect(x, y, thickness, h, colour)
        self.rect(x + w - thickness, y, thickness, h, colour)

    def text(self, x, y, text, colour, scale=1):
        for ch in text:
            glyph = GLYPHS.get(ch.upper(), GLYPHS[" "])
            for gy, row in enumerate(glyph):
                for gx, cell in enumerate(row):
                    if cell == "#":
                        self.rect(x + gx * scale, y + gy * scale, scale, scale, colour)
            x += 6 * scale

    def glyphs(self, x, y, text, colour, font):
        """Text in a font whose glyphs have widths of their own, one column apart."""
        for ch in text:
            glyph = font[ch.upper()]
            for gy, row in enumerate(glyph):
                for gx, cell in enumerate(row):
                    if cell == "#":
                        self.rect(x + gx, y + gy, 1, 1, colour)
            x += len(glyph[0]) + 1

    def text_centred(self, cx, cy, text, colour, scale=1):
        w = (6 * len(text) - 1) * scale
        self.text(cx - w // 2, cy - (7 * scale) // 2, text, colour, scale)

    def key(self, x, y, w, h, legend):
        self.rect(x, y, w, h, KEY)
        self.frame(x, y, w, h, EDGE)
        self.legend(x, y, w, h, legend, LEGEND)

    def legend(self, x, y, w, h, legend, colour):
        """A key's legend centred on it, one line per "\\n"-separated word."""
        lines = legend.split("\n") if legend else []
        for i, line in enumerate(lines):
            cy = y + h // 2 + (i * 2 - (len(lines) - 1)) * 5
            self.text_centred(x + w // 2, cy, line, colour)


def write_bmp(path, canvas):
    """An uncompressed 8-bit BMP with the shared palette, rows bottom-up and padded to 4 bytes."""
    row_size = (canvas.width + 3) & ~3
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0" * (4 * 256 - len(palette))
    pixel_bytes = bytearray()
    for row in range(canvas.height - 1, -1, -1):
        start = row * canvas.width
        pixel_bytes += canvas.pixels[start:start + canvas.width]
        pixel_bytes += b"\0" * (row_size - canvas.width)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixel_bytes), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0,
                       len(pixel_bytes), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + bytes(pixel_bytes))


# --- The images ---------------------------------------------------------------------------------

# The GNS-XLS keys as the bezel shows them: (legend, x, y, width, height). The keys without a
# mouse rectangle (BRT, the blank key, MSG, plus-minus, SP) are drawn too.
GNSXLS_KEYS = (
    [("NAV", 51, 8, 40, 20), ("VNAV", 94, 8, 40, 20), ("AFIS", 140, 8, 40, 20),
     ("FPL", 183, 8, 40, 20), ("ON", 227, 8, 40, 20), ("BRT", 271, 8, 40, 20),
     ("", 314, 8, 40, 20), ("PLAN", 358, 8, 40, 20), ("HDG", 402, 8, 40, 20),
     ("TUNE", 446, 8, 40, 20), ("HOLD", 427, 46, 40, 20), ("MSG", 471, 46, 40, 20),
     ("PRV", 14, 138, 30, 38), ("NXT", 14, 181, 30, 38), ("D>", 14, 226, 30, 38),
     ("ENTER", 234, 302, 65, 32), ("BACK", 428, 256, 36, 30), ("+/-", 498, 218, 30, 36),
     ("SP", 454, 387, 40, 36)]
    + [("", 63, y, 30, 30) for y in (67, 110, 152, 196, 240)]
    + [("", 390, y, 30, 30) for y in (67, 110, 152, 196, 240)]
    + [(ch, x, 302, 30 if ch == "D" else 40, 30 if ch == "D" else 36)
       for ch, x in zip("ABCDEFGH", (41, 86, 131, 177, 314, 361, 406, 454))]
    + [(ch, x, 346, 40, 36)
       for ch, x in zip("IJKLMNOPQR", (41, 86, 131, 177, 223, 268, 314, 361, 406, 454))]
    + [(ch, x, 387, 40, 36)
       for ch, x in zip("STUVWXYZ*", (41, 86, 131, 177, 223, 268, 314, 361, 406))]
    + [(ch, x, y, 30, 36) for ch, x, y in (
        ("1", 428, 84), ("2", 462, 84), ("3", 498, 84), ("4", 428, 130), ("5", 462, 130),
        ("6", 498, 130), ("7", 428, 174), ("8", 462, 174), ("9", 498, 174), ("#", 428, 218),
        ("0", 462, 218))]
)


def gnsxls_bezel(c):
    c.rect(0, 0, c.width, c.height, BODY)
    c.frame(0, 0, c.width, c.height, EDGE, 2)
    c.rect(86, 53, 300, 225, SURROUND)
    c.rect(90, 57, 292, 217, BLACK)
    for legend, x, y, w, h in GNSXLS_KEYS:
        c.key(x, y, w, h, legend)
    c.text(140, 420, "GNS-XLS", LEGEND)


def gnsxls_screen(c):
    # Only seen before the unit first draws: a dark screen with a thin frame.
    c.frame(0, 0, c.width, c.height, SURROUND)


def attitude_background(c):
    c.rect(0, 0, c.width, c.height // 2, SKY)
    c.rect(0, c.height // 2, c.width, c.height - c.height // 2, GROUND)


# The GNLU keys as the keypad shows them: (legend, x, y, width, height), each at its mouse
# rectangle; the blank key, ATC and BRT/DIM have none.
GNLU_KEYS = (
    [("INIT\nREF", 45, 14, 56, 46), ("RTE", 112, 14, 56, 46), ("LEGS", 179, 14, 56, 46),
     ("DEP\nARR", 249, 14, 56, 46), ("VNAV", 316, 14, 56, 46), ("HOLD", 383, 14, 56, 46),
     ("MENU", 449, 14, 56, 46), ("", 10, 14, 30, 46), ("ATC", 449, 66, 56, 26),
     ("BRT", 10, 416, 36, 22), ("DIM", 10, 440, 36, 22),
     ("PREV\nPAGE", 50, 416, 28, 46), ("NEXT\nPAGE", 79, 416, 28, 46), ("CLR", 120, 416, 45, 45),
     ("DEL", 182, 416, 56, 46), ("SP", 242, 416, 56, 46), ("FIX", 303, 416, 56, 46),
     ("NAV\nRAD", 364, 416, 56, 46), ("PROG", 426, 416, 56, 46), ("EXEC", 491, 416, 56, 46)]
    + [("-", x, y, 36, 26) for x in (10, 504) for y in (125, 168, 208, 254, 298, 340)]
    + [(ch, x, y, 45, 45) for ch, x, y in (
        ("1", 40, 464), ("2", 92, 464), ("3", 142, 464), ("4", 40, 520), ("5", 92, 520),
        ("6", 142, 520), ("7", 40, 570), ("8", 92, 570), ("9", 142, 570), (".", 40, 622),
        ("0", 92, 622), ("+/-", 142, 622))]
    + [("A", 198, 464, 42, 42)]
    + [(ch, x, 464, 45, 45) for ch, x in zip("BCDEFG", (248, 298, 348, 398, 448, 498))]
    + [(ch, x, 516, 45, 45) for ch, x in zip("HIJKLMN", (198, 248, 298, 348, 398, 448, 498))]
    + [(ch, x, 570, 45, 45) for ch, x in zip("OPQRSTU", (198, 248, 298, 348, 398, 448, 498))]
    + [(ch, x, 620, 45, 45) for ch, x in zip("VWXYZ/", (198, 248, 298, 348, 398, 448))]
)


def gnlu_keypad(c):
    c.rect(0, 0, c.width, c.height, BODY)
    c.frame(0, 0, c.width, c.height, EDGE, 2)
    c.rect(67, 90, 411, 315, SURROUND)
    c.rect(73, 96, 399, 303, BLACK)
    for legend, x, y, w, h in GNLU_KEYS:
        c.key(x, y, w, h, legend)
    c.text(220, 404, "GNLU", LEGEND)


def gnlu_screen(c):
    # Only seen before the unit first draws.
    c.frame(0, 0, c.width, c.height, SURROUND)


def gnlu_backlight(c):
    # The legends alone, lit; black is the transparent colour of a static image.
    for legend, x, y, w, h in GNLU_KEYS:
        c.legend(x, y, w, h, legend, LIT)
    c.text(220, 404, "GNLU", LIT)


def gnlu_exec_lamp(c):
    c.rect(0, 0, c.width, c.height, GREEN)
    c.frame(0, 0, c.width, c.height, EDGE)


def gnlu_close_button(c):
    c.rect(0, 0, c.width, c.height, CLOSE_RED)
    c.frame(0, 0, c.width, c.height, EDGE)
    for i in range(6, 23):
        c.rect(i, i + 1, 3, 2, WHITE)
        c.rect(c.width - 3 - i, i + 1, 3, 2, WHITE)


# --- Warning panels, glareshield, flight annunciators and gear -------------------------------

# A 3 x 5 font for the legends too long for the 5 x 7 one on their lamp ("ANTI SKID INOP" on a
# 19-pixel lamp): glyphs of their own widths, "#" inked, one column apart; M, N, W and the round
# letters wider so that they stay apart from H, U and D.
SMALL_GLYPHS = {
    "A": [" # ", "# #", "###", "# #", "# #"], "B": ["## ", "# #", "## ", "# #", "## "],
    "C": [" ##", "#  ", "#  ", "#  ", " ##"], "D": ["## ", "# #", "# #", "# #", "## "],
    "E": ["###", "#  ", "## ", "#  ", "###"], "F": ["###", "#  ", "## ", "#  ", "#  "],
    "G": [" ## ", "#   ", "# ##", "#  #", " ## "], "H": ["# #", "# #", "###", "# #", "# #"],
    "I": ["###", " # ", " # ", " # ", "###"], "J": ["  #", "  #", "  #", "# #", " # "],
    "K": ["# #", "# #", "## ", "# #", "# #"], "L": ["#  ", "#  ", "#  ", "#  ", "###"],
    "M": ["#   #", "## ##", "# # #", "#   #", "#   #"],
    "N": ["#  #", "## #", "# ##", "#  #", "#  #"],
    "O": [" ## ", "#  #", "#  #", "#  #", " ## "], "P": ["## ", "# #", "## ", "#  ", "#  "],
    "Q": [" ## ", "#  #", "#  #", "# ##", " ###"], "R": ["## ", "# #", "## ", "# #", "# #"],
    "S": [" ##", "#  ", " # ", "  #", "## "], "T": ["###", " # ", " # ", " # ", " # "],
    "U": ["# #", "# #", "# #", "# #", "###"], "V": ["# #", "# #", "# #", "# #", " # "],
    "W": ["#   #", "#   #", "# # #", "## ##", "#   #"], "X": ["# #", "# #", " # ", "# #", "# #"],
    "Y": ["# #", "# #", " # ", " # ", " # "], "Z": ["###", "  #", " # ", "#  ", "###"],
    "0": [" # ", "# #", "# #", "# #", " # "], "1": [" #", "##", " #", " #", " #"],
    "2": ["## ", "  #", " # ", "#  ", "###"], "3": ["## ", "  #", " # ", "  #", "## "],
    "4": ["# #", "# #", "###", "  #", "  #"], "5": ["###", "#  ", "## ", "  #", "## "],
    "6": [" ##", "#  ", "###", "# #", "###"], "7": ["###", "  #", " # ", " # ", " # "],
    "8": ["###", "# #", "###", "# #", "###"], "9": ["###", "# #", "###", "  #", "## "],
    "/": ["  #", "  #", " # ", "#  ", "#  "], "-": ["   ", "   ", "###", "   ", "   "],
    "<": ["  #", " # ", "#  ", " # ", "  #"], ">": ["#  ", " # ", "  #", " # ", "#  "],
    ".": [" ", " ", " ", " ", "#"], " ": ["  "] * 5,
}

# A lamp's legend is set in the first of these that fits inside its frame: the 5 x 7 font before
# the small one, in each a pixel clear of the frame before touching it (at the sides first), the
# wider line spacing first.
# (font, glyph height, line pitches)
LEGEND_FONTS = ((GLYPHS, 7, (10, 9, 8)), (SMALL_GLYPHS, 5, (7, 6)))


class LegendError(Exception):
    pass


def text_width(font, text):
    return sum(len(font[ch][0]) + 1 for ch in text) - 1 if text else 0


def wrap(font, legend, width):
    """The legend's words in lines at most `width` pixels wide (a longer word stands alone)."""
    lines = []
    for word in legend.split():
        if lines and text_width(font, lines[-1] + " " + word) <= width:
            lines[-1] += " " + word
        else:
            lines.append(word)
    return lines


def legend_layout(legend, width, height):
    """Where a lamp's legend goes: (font, glyph height, [(x, y, line)]), each line centred, the
    block centred on the lamp inside its one-pixel frame; LegendError if no font fits it."""
    upper = legend.upper()
    for font, glyph_h, pitches in LEGEND_FONTS:
        for margin_x, margin_y in ((1, 1), (0, 1), (1, 0), (0, 0)):
            box_w, box_h = width - 2 - 2 * margin_x, height - 2 - 2 * margin_y
            if any(ch not in font for ch in upper):
                continue
            lines = wrap(font, upper, box_w)
            if max(text_width(font, line) for line in lines) > box_w:
                continue
            for pitch in pitches:
                block_h = (len(lines) - 1) * pitch + glyph_h
                if block_h <= box_h:
                    top = (height - block_h) // 2
                    return font, glyph_h, [((width - text_width(font, line)) // 2, top + i * pitch,
                                            line) for i, line in enumerate(lines)]
    raise LegendError("the legend \"%s\" does not fit its %d x %d lamp" % (legend, width, height))


def check_legend(legend, width, height, font, glyph_h, placed):
    """Every word of the legend drawn, every line inside the frame and clear of the next."""
    if " ".join(line for _, _, line in placed).split() != legend.upper().split():
        raise LegendError("the legend \"%s\" lost words on its lamp" % legend)
    for i, (x, y, line) in enumerate(placed):
        if x < 1 or y < 1 or x + text_width(font, line) > width - 1 or y + glyph_h > height - 1:
            raise LegendError("the line \"%s\" of \"%s\" runs past its %d x %d lamp"
                              % (line, legend, width, height))
        if i + 1 < len(placed) and y + glyph_h >= placed[i + 1][1]:
            raise LegendError("the lines of \"%s\" run into each other" % legend)


def lamp(legend, colour):
    """A lit lamp legend: the lamp's colour with the legend in black."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, colour)
        c.frame(0, 0, c.width, c.height, EDGE)
        if not legend.strip():
            return
        font, glyph_h, placed = legend_layout(legend, c.width, c.height)
        check_legend(legend, c.width, c.height, font, glyph_h, placed)
        for x, y, line in placed:
            c.glyphs(x, y, line, BLACK, font)
    draw.legend = legend
    return draw


def lamp_panel(legend):
    """A panel's background: the body, its name, and the unlit lamp faces drawn by the caller."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE, 2)
        if legend:
            c.text(4, 3, legend, LEGEND)
    return draw


def gear_lever(up, light):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE)
        c.rect(19, 10, 8, 134, EDGE)                  # the slot
        knob_y = 20 if up else 110
        c.rect(13, knob_y, 20, 24, WHITE)             # the wheel-shaped knob
        c.rect(13, 2, 20, 6, RED if light else UNLIT)  # the in-transit light
        c.text(2, 146, "UP" if up else "DN", LEGEND)
    return draw


ANNUNCIATOR_LAMPS = {
    8592: ("ENG 1 FIRE HANDLE", WHITE), 8560: ("ENG 2 FIRE HANDLE", WHITE),
    8528: ("ENG 3 FIRE HANDLE", WHITE), 8496: ("ENG 4 FIRE HANDLE", WHITE),
    8704: ("ENG 1 FIRE", RED), 8576: ("ENG 2 FIRE", RED), 8544: ("ENG 3 FIRE", RED),
    8512: ("ENG 4 FIRE", RED),
    5968: ("LOOP 1 FAULT", AMBER), 5952: ("LOOP 2 FAULT", AMBER), 5936: ("LOOP 3 FAULT", AMBER),
    5920: ("LOOP 4 FAULT", AMBER),
    5680: ("PYLON 1 OVHT", RED), 5664: ("PYLON 2 OVHT", RED), 5648: ("PYLON 3 OVHT", RED),
    5632: ("PYLON 4 OVHT", RED),
    5888: ("OIL 1 LO PRESS", RED), 5776: ("OIL 2 LO PRESS", RED), 5760: ("OIL 3 LO PRESS", RED),
    5744: ("OIL 4 LO PRESS", RED),
    6464: ("FUEL 1 LO PRESS", AMBER), 6448: ("FUEL 2 LO PRESS", AMBER),
    6432: ("FUEL 3 LO PRESS", AMBER), 6416: ("FUEL 4 LO PRESS", AMBER),
    6528: ("FILTER 1 CLOGGED", WHITE),
    9504: ("APU FIRE", RED), 8752: ("ELECT SMOKE", RED), 9536: ("ANIMAL SMOKE", RED),
    8816: ("CONFIG", RED), 6496: ("FLAP INOP", AMBER), 8832: ("CABIN HI ALT", RED),
    8464: ("ENG VIBN", AMBER), 8480: ("ENG OVSPD", AMBER), 9520: ("APU", AMBER),
    5456: ("STALL IDNT", AMBER), 9488: ("ANTI SKID", AMBER), 5472: ("SPLR", AMBER),
    6016: ("ICE PROT", AMBER), 9568: ("AIR COND", AMBER), 6400: ("HYD", AMBER),
    6480: ("FUEL", AMBER), 8768: ("ELECT", AMBER), 9552: ("AIR SUPPLY", AMBER),
    5520: ("RUDDER LMTR", AMBER), 8784: ("CAB DOOR NOT SHUT", AMBER),
    5440: ("WING NOT DE ICED", AMBER), 6032: ("ICE DETECTED", AMBER),
    5504: ("RUDDER VALVE", AMBER), 5984: ("LIFT SPLR SEL OFF", AMBER),
    5488: ("RUD/EL Q FAIL", AMBER), 9584: ("AIL/EL UNCPLD", AMBER),
    6512: ("FLAP FAULT", AMBER), 5904: ("LWR DOOR NOT SHUT", AMBER),
    8720: ("EMRG LTS NOT ARMED", AMBER), 5712: ("OVHD DIM FAIL", AMBER),
    8448: ("FADEC", AMBER), 8848: ("CAB DOOR FAULT", AMBER), 8800: ("MWS DIM FAIL", AMBER),
    6000: ("IRS DC BACK UP", AMBER), 5696: ("PARK BRK ON", AMBER), 8736: ("ELT", AMBER),
    6544: ("MWS FAULT", AMBER),
    # The centre status panel.
    10010: ("AUTO SPLR OFF", WHITE), 9984: ("GPWS INOP", WHITE), 9872: ("WINDSHR INOP", WHITE),
    9856: ("FLT REC OFF", WHITE), 9792: ("FUEL FEED OPEN", WHITE),
    9808: ("FUEL TRANSFER", WHITE), 9824: ("SCRN HEAT SEL OFF", WHITE),
    9840: ("EMRG LTS ON", WHITE), 9776: ("AIR SEL ON GRND", GREEN),
    9760: ("EXT PWR NOT SHUT", WHITE), 9600: ("BRK FANS SEL ON", GREEN),
    9616: ("ENG IGN ON", GREEN), 9728: ("ENG A ICE ON", GREEN),
    9744: ("WING/TAIL A ICE ON", GREEN),
}

# resource id: (width, height, legend, colour) of the smaller lamps.
SMALL_LAMPS = {
    9472: (41, 12, "", UNLIT),
    5392: (26, 27, "ATTN", YELLOW), 5408: (26, 26, "ATTN", RED),
    260: (27, 28, "STAB TRIM", AMBER), 262: (27, 14, "<AP>", RED), 264: (27, 14, "<AT>", AMBER),
    274: (27, 28, "PITCH TRIM", AMBER), 276: (27, 14, "AIRBRK", WHITE),
    278: (27, 14, "<YD>", AMBER), 280: (27, 28, "AUTO LAND", GREEN), 290: (27, 14, "CAT 3", GREEN),
    292: (27, 14, "CAT 2", GREEN), 296: (27, 14, "SPLR Y", GREEN), 294: (27, 14, "SPLR G", GREEN),
    310: (61, 28, "IDNT 1 IDNT 2", AMBER),
    324: (27, 13, "L GEAR", GREEN), 322: (27, 14, "L GEAR", RED),
    328: (27, 13, "N GEAR", GREEN), 326: (27, 14, "N GEAR", RED),
    340: (27, 13, "R GEAR", GREEN), 338: (27, 14, "R GEAR", RED),
    358: (46, 35, "PULL UP", RED), 360: (46, 35, "LIFT SPLR", AMBER),
    372: (46, 35, "GROUND PROX", AMBER), 374: (31, 32, "FLARE", GREEN),
    390: (27, 26, "", UNLIT), 386: (54, 13, "FGC 1 FGC 2", WHITE),
    388: (54, 13, "YD1 YD2", WHITE), 384: (27, 26, "NO CAT3 LAND", WHITE),
    514: (29, 29, "STALL VLV A B OPEN", AMBER), 518: (22, 22, "NO AUTO LAND", WHITE),
    516: (22, 22, "", UNLIT), 520: (25, 26, "WIND SHR", AMBER),
    1380: (20, 20, "M/A", WHITE), 1384: (15, 15, "", GREEN),
    532: (18, 18, "", AMBER),
    564: (28, 14, "24", GREEN), 562: (28, 10, "33", GREEN), 552: (28, 12, "S APP", AMBER),
    550: (28, 10, "S APP", GREEN),
    # The EFIS selectors in their positions, and the panel's lit lettering.
    2352: (68, 68, "WPT", WHITE), 2368: (68, 68, "ADF", WHITE), 2384: (68, 68, "VOR", WHITE),
    2400: (68, 68, "20", WHITE), 2416: (68, 68, "40", WHITE), 2432: (68, 68, "80", WHITE),
    2448: (68, 68, "160", WHITE), 4352: (68, 68, "320", WHITE), 4368: (68, 68, "ARC", WHITE),
    4384: (68, 68, "MAP", WHITE), 4400: (68, 68, "PLAN", WHITE), 4404: (68, 68, "V/L", WHITE),
    4402: (68, 68, "LNAV", WHITE),
    1828: (24, 24, "", WHITE), 1826: (30, 30, "", WHITE),
    # The lighting panel's switches in their positions.
    568: (94, 60, "TAXI", WHITE), 576: (94, 60, "LAND", WHITE), 14160: (42, 63, "DN", WHITE),
    14144: (42, 63, "MID", WHITE), 14176: (42, 63, "ON", WHITE),
}

# resource id: (width, height, name) of the panels' backgrounds.
LAMP_PANELS = {
    5424: (246, 489, "CENTRAL WARNING"), 10000: (260, 105, ""), 5376: (37, 83, ""),
    258: (188, 28, ""), 306: (20, 20, ""), 308: (61, 28, ""), 312: (81, 27, ""),
    376: (297, 37, ""), 392: (108, 26, ""), 512: (112, 57, ""), 1378: (20, 20, ""),
    1382: (15, 15, ""), 534: (18, 18, ""), 548: (28, 57, ""),
    2336: (550, 251, "EFIS"), 582: (123, 57, "DH"), 566: (634, 122, "LIGHTING"),
}
def dark_panel(c):
    # A plain dark face with an edge: the base of the small displays' faces.
    c.rect(0, 0, c.width, c.height, BODY)
    c.frame(0, 0, c.width, c.height, EDGE, 2)


def glass_surface(c):
    # A surface the module draws over on every frame.
    c.rect(0, 0, c.width, c.height, BLACK)


# The EICAS dials: each needle's pivot and its dial table (value, gauge pixel) as the gauge gives
# them to the host, which turns the needle between two neighbouring points the short way round;
# the scale's marks (value, long mark, figure) are placed on that same turn so that the needle
# points at them.
EICAS_N1_1 = ((0, 60, 153), (10, 43, 140), (20, 37, 120), (30, 40, 102), (40, 51, 88),
              (50, 65, 80), (60, 86, 80), (70, 101, 88), (80, 111, 101), (90, 116, 120),
              (100, 110, 139), (110, 92, 153))
EICAS_N1_2 = ((0, 161, 153), (10, 145, 140), (20, 138, 120), (30, 141, 102), (40, 152, 88),
              (50, 166, 80), (60, 187, 80), (70, 202, 88), (80, 212, 101), (90, 217, 120),
              (100, 211, 139), (110, 193, 153))
EICAS_N1_MARKS = [(v, v % 20 == 0, str(v // 10) if v % 20 == 0 else "") for v in range(0, 111, 10)]
EICAS_EGT_MARKS = [(v, v % 300 == 0, str(v // 100) if v % 300 == 0 else "")
                   for v in range(0, 601, 100)]
EICAS_N2_MARKS = [(v, v % 50 == 0, "") for v in range(0, 101, 10)]
EICAS_FF_MARKS = [(v, v % 10 == 0, str(v // 10) if v % 10 == 0 else "") for v in range(0, 31, 5)]
# (pivot, table, marks, scale radius, name, where the name goes): each name where its needle never
# points. The N2 scale runs inside the needle's reach, clear of the fuel-flow scale below it.
EICAS_DIALS = (
    ((74, 114), EICAS_N1_1, EICAS_N1_MARKS, 41, "N1", (76, 146)),
    ((175, 114), EICAS_N1_2, EICAS_N1_MARKS, 41, "N1", (177, 146)),
    ((74, 208), ((0, 49, 242), (635, 114, 230)), EICAS_EGT_MARKS, 41, "EGT", (76, 187)),
    ((175, 208), ((0, 146, 242), (635, 217, 230)), EICAS_EGT_MARKS, 41, "EGT", (177, 187)),
    ((74, 288), ((0, 49, 321), (100, 115, 312)), EICAS_N2_MARKS, 35, "N2", (76, 267)),
    ((175, 288), ((0, 146, 321), (100, 215, 312)), EICAS_N2_MARKS, 35, "N2", (177, 267)),
    ((74, 370), ((0, 49, 399), (10, 46, 341), (20, 108, 340), (30, 102, 400)), EICAS_FF_MARKS,
     41, "FF", (76, 394)),
    ((175, 370), ((0, 148, 399), (10, 145, 341), (20, 209, 336), (30, 206, 400)),
     EICAS_FF_MARKS, 41, "FF", (177, 394)),
)
# Each readout's centre: its digits sit in a frame around the needles' pivot, and the needles
# show only beyond it.
EICAS_READOUTS = [(x, y) for y in (108, 202, 282, 362) for x in (83, 183)]
EICAS_NEEDLE_FROM = 28  # pixels from the pivot: clear of the readout's frame
EICAS_BUG_FROM = 42     # the N1 SET marker's point, just outside the N1 scale


def dial_angle(pivot, table, value):
    """The screen angle (radians, clockwise from the right) of a value on a dial table."""
    angles = []
    for _, x, y in table:
        a = math.atan2(y - pivot[1], x - pivot[0])
        if angles:
            while a - angles[-1] > math.pi:
                a -= 2 * math.pi
            while a - angles[-1] < -math.pi:
                a += 2 * math.pi
        angles.append(a)
    if value <= table[0][0]:
        return angles[0]
    for i in range(1, len(table)):
        if value <= table[i][0]:
            t = (value - table[i - 1][0]) / (table[i][0] - table[i - 1][0])
            return angles[i - 1] + t * (angles[i] - angles[i - 1])
    return angles[-1]


def radial(c, pivot, angle, r0, r1, colour):
    for k in range(int(r0 * 2), int(r1 * 2) + 1):
        r = k / 2.0
        c.rect(int(round(pivot[0] + r * math.cos(angle))), int(round(pivot[1] + r * math.sin(angle))),
               1, 1, colour)


def small_centred(c, cx, cy, text, colour):
    c.glyphs(cx - text_width(SMALL_GLYPHS, text) // 2, cy - 2, text, colour, SMALL_GLYPHS)


def eicas_dials(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    for pivot, table, marks, scale_r, name, (nx, ny) in EICAS_DIALS:
        # The arc from the first value to the last, then the marks and their figures.
        first, last = table[0][0], table[-1][0]
        for i in range(121):
            a = dial_angle(pivot, table, first + (last - first) * i / 120.0)
            radial(c, pivot, a, scale_r - 0.5, scale_r, LEGEND)
        for value, long_mark, figure in marks:
            a = dial_angle(pivot, table, value)
            radial(c, pivot, a, scale_r - (6 if long_mark else 3), scale_r, WHITE)
            if figure:
                r = scale_r + 6
                small_centred(c, int(round(pivot[0] + r * math.cos(a))),
                              int(round(pivot[1] + r * math.sin(a))), figure, WHITE)
        c.text_centred(nx, ny, name, LEGEND)
    for x, y in EICAS_READOUTS:
        c.frame(x - 27, y - 7, 41, 28, EDGE)
    # Between the pairs' readouts at the top and the bottom: vibration and fuel quantity.
    for label, y in (("VIB", 26), ("FQ", 422)):
        c.text_centred(127, y, label, LEGEND)


def eicas_face(c):
    # Black lets the dials through; the bezel and the fuel-used buttons stand over them.
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(0, 0, c.width, c.height, EDGE, 2)
    for x, legend in ((115, "FUEL USED"), (154, "ZERO")):
        c.rect(x, 444, 20, 18, KEY)
        c.frame(x, 444, 20, 18, EDGE)
        font, glyph_h, placed = legend_layout(legend, 20, 18)
        check_legend(legend, 20, 18, font, glyph_h, placed)
        for lx, ly, line in placed:
            c.glyphs(x + lx, 444 + ly, line, LEGEND, font)


def eicas_needle(c):
    # A needle about (0, 2): only its outer part, beyond the readout's frame, shows.
    c.rect(0, 0, c.width, c.height, BLACK)
    c.rect(EICAS_NEEDLE_FROM, 1, c.width - EICAS_NEEDLE_FROM - 1, 3, WHITE)
    c.rect(c.width - 1, 2, 1, 1, WHITE)


def eicas_bug(c):
    # The N1 SET marker about (0, 2): a wedge just outside the scale, its point inwards.
    c.rect(0, 0, c.width, c.height, BLACK)
    for i in range(5):
        half = i // 2
        c.rect(EICAS_BUG_FROM + i, 2 - half, 1, 2 * half + 1, YELLOW)


def needle(c):
    c.rect(0, 0, c.width, c.height, WHITE)


def trp_face(c):
    dark_panel(c)
    c.rect(125, 45, 53, 27, BLACK)
    for x, y in ((47, 31), (35, 115), (99, 119), (163, 116)):
        c.key(x, y, 46, 46, "")
    c.frame(69, 182, 100, 100, LEGEND)
    c.frame(103, 219, 40, 40, LEGEND)


def lit_legend(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(4, 4, c.width - 8, c.height - 8, LIT, 2)


def knob_pointer(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.rect(c.width // 2 - 2, 4, 4, c.height // 2 - 4, WHITE)


def past_face(c):
    dark_panel(c)
    c.rect(18, 35, 148, 135, BLACK)
    for x, y, w, h, legend in ((27, 183, 30, 50, "ENT"), (62, 183, 38, 20, "IDX"),
                               (62, 217, 33, 22, "BCK"), (121, 178, 20, 20, ""),
                               (121, 221, 20, 20, ""), (107, 199, 20, 20, ""),
                               (136, 199, 20, 20, "")):
        c.key(x, y, w, h, legend)


def brake_bar(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(0, 0, c.width, c.height, EDGE)


def round_dial(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(4, 4, c.width - 8, c.height - 8, LEGEND)


def util_face(c):
    dark_panel(c)
    c.rect(20, 38, 148, 185, BLACK)


# resource id: (width, height, drawing function)
IMAGES = {
    256: (292, 217, gnsxls_screen),
    272: (550, 434, gnsxls_bezel),
    2320: (330, 310, attitude_background),
    3100: (550, 680, gnlu_keypad),
    3101: (399, 303, gnlu_screen),
    3102: (550, 680, gnlu_backlight),
    3103: (22, 9, gnlu_exec_lamp),
    3104: (29, 32, gnlu_close_button),
    342: (46, 154, gear_lever(False, False)),
    344: (46, 154, gear_lever(False, True)),
    354: (46, 154, gear_lever(True, False)),
    356: (46, 154, gear_lever(True, True)),
    662: (188, 255, past_face),
    664: (148, 135, glass_surface),
    1408: (254, 463, eicas_face),
    1412: (40, 4, eicas_needle),
    1414: (53, 27, glass_surface),
    1416: (47, 7, eicas_bug),
    1620: (148, 185, glass_surface),
    1622: (188, 256, util_face),
    1624: (242, 302, trp_face),
    1636: (70, 70, knob_pointer),
    1638: (70, 70, knob_pointer),
    1640: (70, 70, knob_pointer),
    1648: (70, 70, knob_pointer),
    1650: (46, 50, lit_legend),
    1652: (46, 50, lit_legend),
    1654: (46, 50, lit_legend),
    1656: (46, 50, lit_legend),
    1666: (46, 50, lit_legend),
    1668: (46, 50, lit_legend),
    1792: (154, 149, round_dial),
    1808: (65, 9, needle),
    1904: (191, 159, dark_panel),
    2304: (254, 463, eicas_dials),
    4496: (76, 75, round_dial),
    22800: (24, 153, brake_bar),
}
IMAGES.update({i: (53, 19, lamp(legend, colour))
               for i, (legend, colour) in ANNUNCIATOR_LAMPS.items()})
IMAGES.update({i: (w, h, lamp(legend, colour)) for i, (w, h, legend, colour) in SMALL_LAMPS.items()})
IMAGES.update({i: (w, h, lamp_panel(name)) for i, (w, h, name) in LAMP_PANELS.items()})


def efis_lit_lettering(c):
    # Only the legends, lit; black lets the panel through.
    for legend, x, y in (("BRG", 70, 70), ("RANGE", 180, 20), ("FORMAT", 325, 20),
                         ("CRS", 450, 75), ("2ND CRS", 445, 5), ("N-AID", 160, 228),
                         ("ARPT", 230, 228), ("GRP", 300, 228), ("DATA", 365, 228)):
        c.text(x, y, legend, LIT)


IMAGES[1394] = (550, 251, efis_lit_lettering)


def lighting_lit_lettering(c):
    for legend, x, y in (("EMER LTS", 160, 105), ("RWY TURN", 245, 105), ("LAND TAXI", 320, 100),
                         ("WIPERS", 440, 105), ("SEAT BELTS", 540, 105)):
        c.text(x, y, legend, LIT)


IMAGES[1400] = (634, 122, lighting_lit_lettering)


# --- Instruments: altimeters, attitude, RDMI, clock, systems meters, throttle quadrant ----------
# (one block for these gauges' images; every id here is new, the check below the table says so)

def ring(c, cx, cy, r, colour, marks=60, size=2):
    """A dial's ring of marks, the first at the top, clockwise."""
    for i in range(marks):
        a = 2.0 * math.pi * i / marks
        c.rect(int(cx + r * math.sin(a)) - size // 2, int(cy - r * math.cos(a)) - size // 2,
               size, size, colour)


def dial(label, marks=12):
    """A round instrument's face: body, black dial, ring of marks and its name."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE, 2)
        r = min(c.width, c.height) // 2 - 6
        c.rect(c.width // 2 - r, c.height // 2 - r, 2 * r, 2 * r, BLACK)
        ring(c, c.width // 2, c.height // 2, r - 4, WHITE, marks, 3)
        if label:
            c.text_centred(c.width // 2, c.height * 3 // 4, label, LEGEND)
    return draw


def bezel(c):
    # Glass and bezel over drums and spheres: only the rim; black lets the instrument through.
    c.frame(0, 0, c.width, c.height, BODY, 6)
    c.frame(6, 6, c.width - 12, c.height - 12, EDGE, 2)


def digit_strip(first=0, step=1, cells=11):
    """A drum's strip: digits top to bottom from `first`, `cells` of them, the last one again
    the first so that a full turn ends where it began."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BLACK)
        scale = max(1, min(c.width // 6, (c.height // cells) // 8))
        cell = c.height / cells
        for i in range(cells):
            value = (first + i * step) % (10 * step) if step > 1 else (first + i) % 10
            c.text_centred(c.width // 2, int(cell * i + cell / 2), str(value), WHITE, scale)
    return draw


def flag(legend, colour):
    """A flag: stripes of the colour with the legend across."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BLACK)
        for x in range(-c.height, c.width, 16):
            for y in range(c.height):
                c.rect(x + y, y, 8, 1, colour)
        c.rect(c.width // 2 - 20, c.height // 2 - 6, 40, 12, BLACK)
        c.text_centred(c.width // 2, c.height // 2, legend, WHITE)
    return draw


def bar(colour):
    """A command bar along the image's long side; black lets the instrument through."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BLACK)
        if c.width >= c.height:
            c.rect(0, c.height // 2 - 2, c.width, 4, colour)
        else:
            c.rect(c.width // 2 - 2, 0, 4, c.height, colour)
    return draw


def solid(colour):
    def draw(c):
        c.rect(0, 0, c.width, c.height, colour)
    return draw


def sphere(c):
    # Sky over ground with a horizon line and pitch marks every few pixels.
    attitude_background(c)
    c.rect(0, c.height // 2 - 1, c.width, 2, WHITE)
    for k in range(1, 8):
        for sign in (-1, 1):
            y = c.height // 2 + sign * k * c.height // 18
            w = c.width // 3 if k % 2 == 0 else c.width // 6
            c.rect(c.width // 2 - w // 2, y, w, 1, WHITE)


def aircraft_symbol(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.rect(0, c.height // 2 - 2, c.width // 3, 4, YELLOW)
    c.rect(c.width * 2 // 3, c.height // 2 - 2, c.width - c.width * 2 // 3, 4, YELLOW)
    c.rect(c.width // 2 - 3, c.height // 2 - 3, 6, 6, YELLOW)


def pointer(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.rect(c.width // 2 - 3, 0, 6, c.height // 2, WHITE)


def tape(c):
    # The standby airspeed tape: knots along x.
    c.rect(0, 0, c.width, c.height, BLACK)
    for i, kt in enumerate(range(40, 380, 20)):
        x = 20 + i * 38
        c.rect(x, 0, 2, 10, WHITE)
        c.text_centred(x, 25, str(kt), WHITE)


def clock_switch(position):
    def draw(c):
        c.rect(0, 0, c.width, c.height, KEY)
        y = {"up": 1, "mid": c.height // 2 - 2, "down": c.height - 5}[position]
        c.rect(2, y, c.width - 4, 4, WHITE)
    return draw


def lever(legend, knob_y):
    """A lever in one position: the slot, the shaft and its knob at `knob_y`."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BLACK)
        c.rect(c.width // 2 - 6, 10, 12, c.height - 20, EDGE)
        c.rect(c.width // 2 - 4, knob_y, 8, c.height - 10 - knob_y, LEGEND)
        c.rect(c.width // 4, knob_y, c.width // 2, 30, WHITE)
        c.text_centred(c.width // 2, knob_y + 15, legend, BLACK)
    return draw


def quadrant(c):
    c.rect(0, 0, c.width, c.height, BODY)
    c.frame(0, 0, c.width, c.height, EDGE, 3)
    for x in (60, 362, 484, 570, 659, 755):
        c.rect(x + 20, 40, 30, 500, BLACK)
    for x, legend in ((200, "RUDDER TRIM"), (673, "AILERON TRIM"), (492, "PITCH")):
        c.text(x, 750 if x != 673 else 985, legend, LEGEND)
    c.text(500, 880, "PARK BRAKE", LEGEND)


def quadrant_lit_text(c):
    for x, y, legend in ((70, 520, "SPEED BRAKE"), (380, 380, "THRUST"), (760, 40, "FLAP"),
                         (380, 670, "FUEL"), (210, 760, "RUDDER"), (690, 985, "AILERON")):
        c.text(x, y, legend, LIT)


def trim_knob(c):
    # The knob turns about its pivot (102, 102) in the image like a needle: the host points the
    # image's longer side at the dial's value, so the marker lies along it, away from the pivot.
    px = py = 102
    c.rect(0, 0, c.width, c.height, BLACK)
    r = min(px, py, c.width - px, c.height - py) - 4
    ring(c, px, py, r, LEGEND, 90, 3)
    if c.height > c.width:
        c.rect(px - 3, py, 6, r, WHITE)
    else:
        c.rect(px, py - 3, r, 6, WHITE)


def face_with(label, colour):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE, 2)
        c.rect(8, 8, c.width - 16, c.height - 16, BLACK)
        c.text_centred(c.width // 2, c.height // 2, label, colour)
    return draw


INSTRUMENT_IMAGES = {
    # Altimeters.
    336: (210, 210, dial("ALT", 50)), 352: (210, 210, bezel),
    560: (35, 197, digit_strip(0, 20, 6)), 528: (21, 361, digit_strip()),
    368: (25, 361, digit_strip()), 400: (25, 328, digit_strip()),
    1936: (51, 38, flag("NEG", RED)), 592: (10, 215, digit_strip()),
    1920: (94, 12, needle), 536: (100, 15, bar(AMBER)),
    546: (38, 34, lamp("ALT", UNLIT)), 544: (38, 34, lamp("ALT", AMBER)),
    648: (118, 33, flag("OFF", RED)),
    624: (210, 206, dial("STBY", 50)), 640: (210, 210, bezel),
    1296: (10, 215, digit_strip()), 656: (10, 255, digit_strip()),
    1344: (674, 43, tape), 1328: (71, 12, needle),
    # Attitude indicators.
    1568: (142, 139, dial("", 12)), 1584: (84, 230, sphere),
    1570: (197, 193, dial("", 12)), 1588: (207, 358, sphere), 1572: (197, 193, bezel),
    1574: (153, 61, pointer), 1576: (131, 24, aircraft_symbol), 646: (197, 193, flag("OFF", RED)),
    2306: (222, 196, dial("", 12)), 2310: (188, 520, sphere),
    1938: (147, 32, bar(YELLOW)), 1940: (32, 157, bar(YELLOW)), 1942: (73, 9, needle),
    1944: (163, 17, aircraft_symbol), 2048: (14, 13, solid(WHITE)), 2050: (12, 10, solid(WHITE)),
    2052: (13, 11, solid(WHITE)),
    # RDMI and clock.
    1616: (234, 257, dial("RDMI", 36)), 1632: (184, 184, dial("N", 72)),
    1682: (234, 257, bezel), 1664: (27, 158, pointer), 1680: (17, 157, pointer),
    1560: (34, 14, solid(YELLOW)), 660: (234, 257, flag("OFF", RED)),
    1840: (190, 190, face_with("UTC", LEGEND)), 1856: (11, 11, clock_switch("mid")),
    1872: (12, 18, clock_switch("up")), 1888: (12, 18, clock_switch("down")),
    # Systems meters.
    10576: (181, 175, dial("APU EGT")), 10560: (180, 176, dial("APU RPM")),
    10592: (89, 50, needle), 10016: (133, 133, dial("HYD PRESS")),
    10032: (133, 132, dial("HYD QTY")), 10640: (46, 7, needle),
    10064: (92, 92, dial("DUCT")), 10624: (46, 7, needle),
    10048: (132, 133, dial("CABIN")), 10080: (89, 90, dial("FUEL")), 12576: (37, 5, needle),
    10112: (88, 89, dial("TR A")), 10352: (33, 6, needle), 10496: (133, 133, dial("HZ")),
    12544: (46, 7, needle), 10512: (135, 133, dial("VAC")), 10528: (133, 133, dial("VDC")),
    10544: (88, 89, dial("KVA")), 12560: (33, 6, needle),
    14112: (93, 50, face_with("", LEGEND)), 1376: (75, 75, dial("AIL", 8)),
    1392: (34, 5, needle), 1424: (138, 138, dial("OIL")), 1552: (26, 5, needle),
    1554: (138, 138, dial("FLAP")), 1556: (72, 44, pointer), 578: (138, 138, dial("OAT")),
    # Throttle quadrant.
    1558: (1064, 1118, quadrant), 1398: (1064, 1118, quadrant_lit_text),
    25088: (188, 510, lever("SB", 20)),
    1428: (165, 166, face_with("OFF", LEGEND)), 1430: (165, 166, face_with("SET", RED)),
    1432: (27, 41, solid(WHITE)), 1540: (242, 5, needle), 1544: (241, 226, trim_knob),
    1542: (204, 205, trim_knob),
    24928: (120, 261, lever("1", 20)), 24944: (87, 261, lever("2", 20)),
    24960: (87, 261, lever("3", 20)), 24976: (120, 261, lever("4", 20)),
}
INSTRUMENT_IMAGES.update({image: (234, 528, lever("SB", 20 + 100 * i)) for i, image in
                          enumerate((25104, 25120, 25136, 25152, 25168))})
INSTRUMENT_IMAGES.update({image: (174, 501, lever(legend, 20 + 100 * i)) for i, (image, legend) in
                          enumerate(((25184, "0"), (25200, "18"), (25216, "24"), (25232, "30"),
                                     (1426, "33")))})
assert not set(INSTRUMENT_IMAGES) & set(IMAGES), "an instrument image id is taken"
IMAGES.update(INSTRUMENT_IMAGES)
# --- Overhead, radio and audio panels -------------------------------------------------------
# The lower and upper overhead panels, the radio panel with its windows, and the audio panel:
# plain faces with their section names, switches, selector knobs, legends, needles and the lit
# lettering. Sizes are the panels' own.

def disc(c, cx, cy, r, colour):
    for dy in range(-r, r + 1):
        half = int((r * r - dy * dy) ** 0.5)
        c.rect(cx - half, cy + dy, 2 * half + 1, 1, colour)


def pointer(c, cx, cy, length, degrees, colour, width=3):
    """A straight pointer from the centre; 0 degrees points up, angles grow clockwise."""
    import math
    a = math.radians(degrees)
    for i in range(length):
        x = cx + int(round(math.sin(a) * i))
        y = cy - int(round(math.cos(a) * i))
        c.rect(x - width // 2, y - width // 2, width, width, colour)


def selector_knob(degrees):
    def draw(c):
        r = min(c.width, c.height) // 2 - 1
        disc(c, c.width // 2, c.height // 2, r, KEY)
        pointer(c, c.width // 2, c.height // 2, r, degrees, WHITE)
    return draw


def rotary_switch(degrees, legend=""):
    """A round knob with its bar turned to the position, over the panel colour."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        r = min(c.width, c.height) // 2 - 2
        disc(c, c.width // 2, c.height // 2, r, KEY)
        pointer(c, c.width // 2, c.height // 2, r, degrees, WHITE, 5)
        pointer(c, c.width // 2, c.height // 2, r, degrees + 180, EDGE, 5)
        if legend:
            c.text_centred(c.width // 2, c.height - 5, legend, LEGEND)
    return draw


def toggle_switch(legend):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE)
        c.rect(c.width // 2 - 5, 8, 10, c.height // 2, WHITE)
        c.text_centred(c.width // 2, c.height - 8, legend, LEGEND)
    return draw


def legend_under(c, legend, x, y, w, h):
    """A control's name centred under its place (x, y, w, h), in lines a little narrower than
    the place, so that the names of neighbours stay apart: the 5 x 7 font when one line holds
    it, else the small one."""
    width = w - 4
    if text_width(GLYPHS, legend) <= width:
        font, glyph_h, lines = GLYPHS, 7, [legend]
    else:
        font, glyph_h, lines = SMALL_GLYPHS, 5, wrap(SMALL_GLYPHS, legend, width)
        if max(text_width(font, line) for line in lines) > width or len(lines) > 3:
            raise LegendError("the name \"%s\" does not fit under its %d-pixel control"
                              % (legend, w))
    for i, line in enumerate(lines):
        c.glyphs(x + (w - text_width(font, line)) // 2, y + h + 2 + i * (glyph_h + 1), line,
                 LEGEND, font)


def panel_face(title, labels, boxes=(), legends=()):
    """A panel background: the body, its name, section names, the unlit places of its
    switches and lamps, and the controls' names under their places (x, y, w, h)."""
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE, 3)
        c.text(8, 6, title, LEGEND)
        for text, x, y in labels:
            c.text(x, y, text, LEGEND)
        for x, y, w, h, colour in boxes:
            c.rect(x, y, w, h, colour)
            c.frame(x, y, w, h, EDGE)
        for legend, x, y, w, h in legends:
            legend_under(c, legend, x, y, w, h)
    return draw


def lit_lettering(labels):
    def draw(c):
        for text, x, y in labels:
            c.text(x, y, text, LIT)
    return draw


def needle_bar(c):
    c.rect(0, 0, c.width, c.height, WHITE)


def hub_needle(c):
    # A needle with a hub at its pivot (13, 13) pointing along the long side.
    disc(c, 13, 13, 12, EDGE)
    c.rect(13, 12, c.width - 13, 4, WHITE)


def lcd_window(c):
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(0, 0, c.width, c.height, EDGE, 2)


def transparent(c):
    # Black is what a static image lets through: this image shows nothing.
    c.rect(0, 0, c.width, c.height, BLACK)


LOWER_SECTIONS = [("FUEL", 100, 30), ("ELECTRICAL", 330, 30), ("APU", 640, 10),
                  ("ENGINE START", 600, 240), ("ICE PROTECTION", 860, 240),
                  ("AIR CONDITIONING", 1140, 10), ("CABIN PRESS", 930, 40),
                  ("BLEED AIR", 1180, 220), ("IGNITION", 640, 380)]
LOWER_SWITCH_PLACES = [
    (x, y) for x, y in ((114, 164), (180, 164), (35, 261), (92, 261), (136, 261), (193, 261),
                        (48, 410), (92, 410), (136, 410), (180, 410), (438, 100), (297, 372),
                        (344, 370), (388, 370), (301, 590), (354, 590), (416, 590), (468, 590),
                        (750, 27), (586, 261), (737, 264), (639, 401), (683, 401), (742, 399),
                        (594, 596), (638, 596), (682, 596), (726, 596), (851, 434), (895, 434),
                        (939, 434), (983, 434), (1027, 434), (852, 596), (904, 596),
                        (1023, 596), (1135, 116), (1194, 116), (1239, 116), (1297, 116),
                        (1135, 238), (1217, 238), (1296, 238), (1148, 410), (1192, 410),
                        (1236, 410), (1280, 410))]
# The words under each switch, as the crew reads them: (legend, x, y, width) of the switch's
# place on the panel (its image's top-left and width, 63 high).
LOWER_SWITCH_LEGENDS = [
    ("CTR TANK XFER", 114, 164, 42), ("XFEED", 180, 164, 42), ("L STDBY PUMP", 35, 261, 42),
    ("L COMMON FEED", 92, 261, 42), ("R COMMON FEED", 136, 261, 42),
    ("R STDBY PUMP", 193, 261, 42), ("L OUTER PUMP FEED", 48, 410, 42),
    ("L INNER PUMP FEED", 92, 410, 42), ("R INNER PUMP FEED", 136, 410, 42),
    ("R OUTER PUMP FEED", 180, 410, 42), ("BATT", 438, 100, 42), ("EXT AC", 297, 372, 42),
    ("STBY INV", 429, 370, 42), ("STBY GEN", 473, 370, 42), ("GEN 1", 301, 590, 42),
    ("GALLEY", 354, 590, 42), ("APU GEN", 416, 590, 42), ("GEN 4", 468, 590, 42),
    ("APU START", 750, 27, 42), ("START MASTER", 737, 264, 42), ("CONT IGN A", 639, 401, 42),
    ("CONT IGN B", 683, 401, 42), ("SRM", 742, 399, 42), ("ENG 1 ANTI ICE", 594, 596, 42),
    ("ENG 2 ANTI ICE", 638, 596, 42), ("ENG 3 ANTI ICE", 682, 596, 42),
    ("ENG 4 ANTI ICE", 726, 596, 42), ("OUTER WING ANTI ICE", 852, 596, 42),
    ("INNER WING ANTI ICE", 904, 596, 42), ("TAIL ANTI ICE", 1023, 596, 42),
    ("L SCREEN HEAT", 851, 434, 42), ("R SCREEN HEAT", 895, 434, 42), ("AUX HEAT", 939, 434, 42),
    ("L PITOT HEAT", 983, 434, 42), ("R PITOT HEAT", 1027, 434, 42),
    ("ENG AIR 1", 1148, 410, 42), ("ENG AIR 2", 1192, 410, 42), ("ENG AIR 3", 1236, 410, 42),
    ("ENG AIR 4", 1280, 410, 42), ("APU AIR", 1135, 238, 42), ("L WING AIR", 1217, 238, 42),
    ("R WING AIR", 1296, 238, 42), ("CABIN AIR", 1135, 116, 42), ("PACK 1", 1194, 116, 42),
    ("PACK 2", 1239, 116, 42), ("RAM AIR", 1297, 116, 42),
]
# The knobs' names under them: (legend, x, y, width, height) of the knob.
LOWER_KNOB_LEGENDS = [
    ("VOLT AMP", 386, 115, 30, 30), ("GEN", 390, 204, 30, 30), ("ENG START", 663, 266, 61, 61),
    ("LDG ALT", 868, 132, 58, 58),
]
UPPER_SECTIONS = [("FLIGHT CONTROL", 40, 270), ("BRAKES", 60, 475), ("SPOILERS", 240, 475),
                  ("HYDRAULICS", 140, 580), ("LIGHTS", 1190, 270), ("SIGNS", 1210, 390),
                  ("TEMPERATURE", 1050, 640), ("ANNUNCIATORS", 600, 470)]
UPPER_SWITCH_PLACES = [
    (40, 293), (84, 293), (200, 293), (244, 293), (288, 293), (332, 293), (56, 397), (56, 498),
    (162, 499), (238, 500), (290, 500), (334, 500), (40, 745), (136, 747), (184, 747),
    (235, 747), (334, 747), (1189, 295), (1244, 295), (1300, 295), (1210, 408), (1278, 408),
    (1188, 523), (1243, 522), (1300, 522), (1046, 667), (1109, 667), (1178, 667), (1244, 667)]
UPPER_SWITCH_LEGENDS = [
    ("YAW DAMPER", 40, 293, 86), ("AUTOPILOT MASTER", 200, 293, 86),
    ("AVIONICS MASTER", 288, 293, 86), ("GND IGN", 56, 397, 42), ("BRAKE FANS", 56, 498, 42),
    ("ANTISKID", 162, 499, 42), ("AUTO SPLR", 238, 500, 42), ("YELLOW LIFT SPLR", 290, 500, 42),
    ("GREEN LIFT SPLR", 334, 500, 42), ("ENG 2 PUMP", 40, 745, 42), ("DC PUMP", 136, 747, 42),
    ("AC PUMP", 184, 747, 42), ("PTU", 235, 747, 42), ("ENG 3 PUMP", 334, 747, 42),
    ("ENTRY LIGHT", 1189, 295, 42), ("WING LIGHTS", 1244, 295, 42),
    ("LOGO LIGHTS", 1300, 295, 42), ("NO SMOKING", 1210, 408, 42),
    ("CABIN EMERG", 1278, 408, 42), ("BEACON", 1188, 523, 42), ("STROBE", 1243, 522, 42),
    ("NAV", 1300, 522, 42), ("FLT DECK WARM COOL", 1046, 667, 42), ("FLT DECK FAN", 1109, 667, 42),
    ("CABIN FAN", 1178, 667, 42), ("CABIN WARM COOL", 1244, 667, 42),
]
UPPER_KNOB_LEGENDS = [
    ("FGC SELECT", 135, 299, 59, 59), ("FLT DECK TEMP", 978, 756, 65, 62),
    ("CABIN TEMP", 1285, 756, 65, 62),
]

# resource id: (legend, colour) of the overhead legends, 43 x 19 unless sized below.
OVERHEAD_LEGENDS = {
    17920: ("L FEED LO PRESS", AMBER), 17792: ("L AUX", WHITE), 17808: ("R AUX", WHITE),
    17776: ("R FEED LO PRESS", AMBER), 17712: ("CTR TANK", AMBER),
    17728: ("L TANK XFER", WHITE), 17744: ("R TANK XFER", WHITE), 17760: ("X FEED", WHITE),
    17696: ("L STBY PUMP", WHITE), 17680: ("L FEED VLV", WHITE), 17664: ("R FEED VLV", WHITE),
    17040: ("R STBY PUMP", WHITE), 16976: ("L OUT LO PRESS", AMBER),
    16992: ("L IN LO PRESS", AMBER), 17008: ("R IN LO PRESS", AMBER),
    17024: ("R OUT LO PRESS", AMBER), 18288: ("TRU 1", AMBER), 18192: ("EXT PWR AVAIL", WHITE),
    18272: ("BATT NO CHG", AMBER), 18016: ("STBY GEN", AMBER), 18208: ("DC BUS 1 OFF", AMBER),
    18256: ("TRU 2", AMBER), 18176: ("ESS DC OFF", AMBER), 18032: ("DC BUS 2 OFF", AMBER),
    18224: ("AC BUS 1 OFF", AMBER), 18240: ("ESS AC OFF", AMBER),
    18064: ("EMERG AC OFF", AMBER), 18048: ("AC BUS 2 OFF", AMBER), 18000: ("GEN 1 HOT", AMBER),
    17936: ("GEN 4 HOT", AMBER), 17984: ("GEN 1 OFF LINE", AMBER),
    17968: ("APU GEN OFF", AMBER), 17952: ("GEN 4 OFF LINE", AMBER), 14640: ("APU FIRE", RED),
    14624: ("APU OVHT", AMBER), 14656: ("APU FAULT", AMBER), 14672: ("APU PWR AVAIL", GREEN),
    18304: ("APU DOOR", WHITE), 18320: ("FUEL LO PRESS", AMBER), 18688: ("FUEL VLV", WHITE),
    18704: ("APU OIL", AMBER), 18768: ("START PWR ON", WHITE), 18752: ("IGN A", WHITE),
    18736: ("IGN B", WHITE), 18720: ("STARTER", AMBER), 18832: ("ENG 1 FAIL", AMBER),
    18816: ("ENG 2 FAIL", AMBER), 18800: ("ENG 3 FAIL", AMBER), 18784: ("ENG 4 FAIL", AMBER),
    20736: ("INTAKE 1 LO", AMBER), 20752: ("INTAKE 2 LO", AMBER), 20768: ("INTAKE 3 LO", AMBER),
    20784: ("INTAKE 4 LO", AMBER), 20800: ("ENG 1 VLV", WHITE), 20816: ("ENG 2 VLV", WHITE),
    20832: ("ENG 3 VLV", WHITE), 20848: ("ENG 4 VLV", WHITE), 22384: ("ICE DET", AMBER),
    22400: ("ICE DET FAIL", AMBER), 22368: ("Q FEEL", AMBER), 21792: ("AUX PITOT", AMBER),
    21776: ("L VANE", AMBER), 21760: ("R VANE", AMBER), 21088: ("L SCRN", AMBER),
    21104: ("R SCRN", AMBER), 21120: ("L PITOT", AMBER), 21136: ("R PITOT", AMBER),
    21072: ("L OUT VLV", WHITE), 21056: ("L IN VLV", WHITE), 21040: ("WING LO", AMBER),
    21024: ("TAIL VLV 1", WHITE), 20864: ("R OUT VLV", WHITE), 20880: ("R IN VLV", WHITE),
    20992: ("TAIL LO", AMBER), 21008: ("TAIL VLV 2", WHITE), 21808: ("DUCT 1 OVHT", AMBER),
    21824: ("PACK 1 OVHT", AMBER), 21840: ("PACK 2 OVHT", AMBER), 21856: ("DUCT 2 OVHT", AMBER),
    21904: ("RECIRC FAN", AMBER), 21872: ("PACK 1 FAULT", AMBER), 21888: ("PACK 2 FAULT", AMBER),
    22016: ("RECIRC VLV", WHITE), 22032: ("PACK 1 VLV", WHITE), 22048: ("PACK 2 VLV", WHITE),
    22064: ("RAM AIR VLV", WHITE), 22128: ("APU AIR VLV", WHITE), 22112: ("L WING LEAK", AMBER),
    22096: ("R WING LEAK", AMBER), 22080: ("X BLEED", WHITE), 22144: ("APU LEAK", AMBER),
    22160: ("L BLEED HOT", AMBER), 22272: ("R BLEED HOT", AMBER), 22288: ("BLEED FAULT", AMBER),
    22352: ("ENG 1 AIR VLV", WHITE), 22336: ("ENG 2 AIR VLV", WHITE),
    22320: ("ENG 3 AIR VLV", WHITE), 22304: ("ENG 4 AIR VLV", WHITE),
    # The upper panel's.
    14720: ("ANTI SKID INOP", AMBER), 14736: ("BRK FAN HOT", AMBER),
    16640: ("SPLR FAULT", AMBER), 16704: ("ANTI SKID INOP", AMBER), 16688: ("Y BRK", AMBER),
    16672: ("G BRK", AMBER), 17168: ("AUTO SPLR", AMBER), 16960: ("HYD HOT", AMBER),
    16944: ("QTY LO", AMBER), 16928: ("LO PRESS", AMBER), 16912: ("PTU FAULT", AMBER),
    16752: ("ENG 2 VLV", WHITE), 16768: ("AIR LO", AMBER), 16784: ("DC PUMP", AMBER),
    16896: ("AC PUMP", AMBER), 16736: ("PTU VLV", WHITE), 16720: ("ENG 3 VLV", WHITE),
}

PANEL_IMAGES = {
    # OVHD_LOWER.
    12592: (1375, 843, panel_face(
        "LOWER OVERHEAD", LOWER_SECTIONS,
        [(x, y, 42, 63, KEY) for x, y in LOWER_SWITCH_PLACES]
        + [(386, 115, 30, 30, KEY), (390, 204, 30, 30, KEY), (663, 266, 61, 61, KEY),
           (868, 132, 58, 58, KEY), (960, 65, 55, 55, BLACK)],
        [(legend, x, y, w, 63) for legend, x, y, w in LOWER_SWITCH_LEGENDS]
        + LOWER_KNOB_LEGENDS)),
    1304: (1375, 672, lit_lettering(LOWER_SECTIONS)),
    14128: (42, 63, toggle_switch("OFF")),
    14224: (42, 63, toggle_switch("ON")),
    14208: (50, 53, selector_knob(0)),
    616: (33, 35, rotary_switch(90)),
    626: (35, 90, rotary_switch(90)),
    12624: (32, 27, lamp("TEST", WHITE)),
    14192: (35, 90, transparent),
    628: (29, 17, lamp("", GREEN)),
    14704: (35, 9, lamp("", AMBER)),
    1332: (17, 2, needle_bar),
    1336: (2, 17, needle_bar),
    1348: (15, 3, needle_bar),
    1334: (23, 4, needle_bar),
    1350: (49, 28, hub_needle),
    # OVHD_UPPER.
    12608: (1375, 843, panel_face(
        "UPPER OVERHEAD", UPPER_SECTIONS,
        [(x, y, 42, 63, KEY) for x, y in UPPER_SWITCH_PLACES]
        + [(135, 299, 59, 59, KEY), (978, 756, 65, 62, KEY), (1285, 756, 65, 62, KEY)],
        [(legend, x, y, w, 63) for legend, x, y, w in UPPER_SWITCH_LEGENDS]
        + UPPER_KNOB_LEGENDS)),
    1302: (1375, 843, lit_lettering(UPPER_SECTIONS)),
    580: (59, 59, rotary_switch(45, "2")),
    13632: (42, 63, toggle_switch("ON")),
    13648: (42, 63, toggle_switch("STBY")),
    14592: (42, 63, toggle_switch("COOL")),
    14688: (464, 19, lamp("", AMBER)),
    # The radio panel and its windows.
    22416: (1071, 987, panel_face(
        "RADIO", [("VHF 1", 125, 60), ("VHF 2", 598, 60), ("ADF 1", 604, 270),
                  ("ADF 2", 834, 270), ("XPDR", 131, 268), ("TCAS", 190, 335),
                  ("BRAKE TEST", 262, 555), ("LIGHTS", 740, 735)],
        [(125, 83, 110, 55, BLACK), (357, 83, 110, 55, BLACK), (598, 83, 110, 55, BLACK),
         (829, 83, 110, 55, BLACK), (604, 294, 104, 36, BLACK), (834, 294, 104, 36, BLACK),
         (131, 290, 150, 32, BLACK), (184, 355, 62, 62, KEY), (282, 572, 33, 33, KEY)])),
    1330: (1071, 987, lit_lettering([("VHF 1", 125, 60), ("VHF 2", 598, 60), ("ADF 1", 604, 270),
                                     ("ADF 2", 834, 270), ("XPDR", 131, 268)])),
    612: (61, 63, rotary_switch(90)),
    614: (61, 63, rotary_switch(90)),
    642: (62, 62, rotary_switch(0, "STBY")),
    644: (62, 62, rotary_switch(45, "TA RA")),
    24832: (27, 55, toggle_switch("")),
    22928: (27, 55, toggle_switch("ON")),
    4480: (175, 128, panel_face("NAV", [], [(50, 23, 73, 45, BLACK)])),
    22816: (110, 55, lcd_window),
    22832: (104, 36, lcd_window),
    22848: (150, 32, lcd_window),
    22784: (547, 244, panel_face("COMM", [("VHF 1", 40, 40), ("VHF 2", 300, 40)])),
    # AUDIO.
    22864: (550, 842, panel_face(
        "AUDIO", [("IRS 1", 150, 20), ("IRS 2", 320, 20), ("VHF 2", 60, 220), ("MKR", 140, 430),
                  ("DME", 215, 430), ("VOR", 287, 430), ("ADF 1", 359, 430), ("ADF 2", 432, 430),
                  ("FLOOD", 318, 665), ("PANEL", 437, 665)],
        [(120, 92, 109, 109, KEY), (295, 92, 109, 109, KEY), (45, 235, 121, 152, KEY)])),
    1396: (550, 842, lit_lettering([("IRS 1", 150, 20), ("IRS 2", 320, 20), ("MKR", 140, 430),
                                    ("DME", 215, 430), ("VOR", 287, 430)])),
    22880: (64, 36, lamp("ALIGN", WHITE)),
    22896: (109, 109, rotary_switch(60, "NAV")),
    22912: (121, 152, toggle_switch("TX")),
    24880: (42, 42, selector_knob(45)),
    24848: (42, 42, selector_knob(-45)),
    24864: (42, 42, selector_knob(45)),
    24896: (42, 42, selector_knob(-45)),
    24912: (42, 42, selector_knob(45)),
    24906: (42, 42, selector_knob(45)),
    24922: (42, 42, selector_knob(45)),
    584: (63, 63, rotary_switch(-90)),
    596: (63, 63, rotary_switch(-45)),
    598: (63, 63, rotary_switch(0)),
    600: (63, 63, rotary_switch(45)),
    608: (63, 63, rotary_switch(90)),
}
# Selector positions 2..8 of the two meter selectors, and the start selector's four positions.
PANEL_IMAGES.update({i: (30, 30, rotary_switch(-90 + 30 * n))
                     for n, i in enumerate((12640, 12656, 12672, 12688, 12800, 12816, 12832))})
PANEL_IMAGES.update({i: (30, 30, rotary_switch(-90 + 30 * n))
                     for n, i in enumerate((12848, 12864, 12880, 12896, 12912, 12928, 12944))})
PANEL_IMAGES.update({i: (61, 61, rotary_switch(-60 + 40 * n))
                     for n, i in enumerate((13568, 13584, 13600, 13616))})
# Temperature selectors, positions 2..9.
PANEL_IMAGES.update({i: (65, 62, rotary_switch(-120 + 30 * n)) for n, i in enumerate(
    (13664, 13680, 13696, 13712, 13824, 13840, 13856, 13872))})
PANEL_IMAGES.update({i: (65, 62, rotary_switch(-120 + 30 * n)) for n, i in enumerate(
    (13888, 13904, 13920, 13936, 13952, 13968, 14080, 14096))})
PANEL_IMAGES.update({i: (43, 19, lamp(legend, colour))
                     for i, (legend, colour) in OVERHEAD_LEGENDS.items()
                     if i not in PANEL_IMAGES})
IMAGES.update(PANEL_IMAGES)
# --- Flight guidance panel: mode buttons, levers, disconnect bar, windows, knobs and wheel ------

def fgc_button(lit):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE, 2)
        c.rect(8, 8, c.width - 16, c.height - 16, KEY)
        if lit:
            c.text_centred(c.width // 2, c.height // 2, "ON", AMBER, 2)
    return draw


def fgc_toga(c):
    c.key(0, 0, c.width, c.height, "TOGA")


def fgc_lever(up, legend):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BODY)
        c.frame(0, 0, c.width, c.height, EDGE)
        c.text_centred(c.width // 2, 5, legend, LEGEND)
        c.rect(c.width // 2 - 2, 10, 4, c.height - 14, EDGE)           # the slot
        c.rect(c.width // 2 - 6, 12 if up else c.height - 14, 12, 8, WHITE)  # the lever's tip
    return draw


def fgc_disconnect_bar(pulled):
    def draw(c):
        c.rect(0, 0, c.width, c.height, BLACK)
        top = 20 if pulled else 8
        c.rect(4, top, c.width - 8, 40, EDGE)
        c.frame(4, top, c.width - 8, 40, LEGEND)
        c.text_centred(c.width // 2, top + 20, "AP DISC", WHITE)
    return draw


def fgc_window(c):
    c.rect(0, 0, c.width, c.height, SURROUND)
    c.frame(0, 0, c.width, c.height, EDGE)


def fgc_knob(marking):
    def draw(c):
        # A round knob: rows narrowed towards the top and bottom.
        r = min(c.width, c.height) // 2 - 1
        cx, cy = c.width // 2, c.height // 2
        for dy in range(-r, r + 1):
            half = int((r * r - dy * dy) ** 0.5)
            c.rect(cx - half, cy + dy, 2 * half + 1, 1, KEY)
        marking(c, cx, cy, r)
    return draw


def course_arrow(c, cx, cy, r):
    c.rect(cx - 2, cy - r + 4, 4, r - 4, YELLOW)
    for i in range(6):
        c.rect(cx - i, cy - r + 4 + i, 2 * i + 1, 1, YELLOW)


def heading_triangle(c, cx, cy, r):
    for i in range(10):
        c.rect(cx - i, cy - r + 4 + i, 2 * i + 1, 1, WHITE)


def altitude_sel(c, cx, cy, r):
    c.text_centred(cx, cy, "SEL", WHITE)


def knurled(c, cx, cy, r):
    for dx in range(-r + 4, r - 3, 4):
        c.rect(cx + dx, cy - r // 2, 1, r, EDGE)


def vs_wheel_strip(c):
    c.rect(0, 0, c.width, c.height, KEY)
    for y in range(0, c.height, 6):
        c.rect(0, y, c.width, 2, EDGE)


def vs_wheel_frame(c):
    # Black is the window the strip shows through.
    c.rect(0, 0, c.width, c.height, BLACK)
    c.frame(0, 0, c.width, c.height, BODY, 2)
    c.text(1, 2, "DN", LEGEND)
    c.text(1, c.height - 9, "UP", LEGEND)


def ias_mach_button(c):
    c.key(0, 0, c.width, c.height, "")
    c.text_centred(c.width // 2, c.height // 2, "IM", LEGEND)


IMAGES.update({
    1410: (48, 21, fgc_toga),
    1824: (72, 23, fgc_window),
    4416: (69, 46, fgc_button(False)),
    4432: (69, 46, fgc_button(True)),
    4448: (27, 31, fgc_lever(False, "AT")),
    4464: (27, 31, fgc_lever(True, "AT")),
    4608: (72, 74, fgc_knob(course_arrow)),
    4624: (64, 64, fgc_knob(heading_triangle)),
    4640: (67, 69, fgc_knob(altitude_sel)),
    4656: (74, 73, fgc_knob(knurled)),
    4672: (214, 76, fgc_disconnect_bar(False)),
    4688: (214, 89, fgc_disconnect_bar(True)),
    4704: (30, 42, fgc_lever(False, "FD")),
    4720: (29, 43, fgc_lever(True, "FD")),
    4736: (20, 277, vs_wheel_strip),
    4737: (20, 134, vs_wheel_frame),
    632: (25, 25, ias_mach_button),
})


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_bitmaps.py OUTPUT_FOLDER\n")
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    # A legend that does not fit its lamp fails the build before any file is written.
    canvases, faults = {}, []
    for resource_id, (width, height, draw) in sorted(IMAGES.items()):
        canvases[resource_id] = Canvas(width, height)
        try:
            draw(canvases[resource_id])
        except LegendError as fault:
            faults.append("make_bitmaps.py: image %d: %s\n" % (resource_id, fault))
    if faults:
        sys.stderr.writelines(faults)
        return 1
    listing = []
    for resource_id, canvas in canvases.items():
        write_bmp(os.path.join(out, "%d.bmp" % resource_id), canvas)
        listing.append("%d %d %d\n" % (resource_id, canvas.width, canvas.height))
    with open(os.path.join(out, "bitmaps.txt"), "w") as f:
        f.writelines(listing)
    folder = os.path.abspath(out).replace("\\", "/")
    with open(os.path.join(out, "bitmaps.rc"), "w") as f:
        f.write("// Generated by make_bitmaps.py: the gauge bitmaps by resource id.\n")
        f.write("LANGUAGE 9, 1\n")  # LANG_ENGLISH, SUBLANG_ENGLISH_US: 1033
        for resource_id in sorted(IMAGES):
            f.write('%d BITMAP "%s/%d.bmp"\n' % (resource_id, folder, resource_id))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
