#!/usr/bin/env python3
"""Every lamp's legend, as src/resources/make_bitmaps.py draws it, shows whole inside its frame,
and every overhead control's name under it.

Read from the drawn pixels, not from the generator's own layout: the legend's ink stays off the
lamp's frame, and there is as much of it as the legend's characters have in one of the
generator's fonts (a line drawn past the lamp's edge is lost, and lines run together lose ink
where they overlap).
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                                "resources"))
import make_bitmaps as mb  # noqa: E402


def ink_of(font, legend):
    return sum(row.count("#") for ch in legend.upper() if ch != " " for row in font[ch])


class LampLegends(unittest.TestCase):
    def lamps(self):
        """(resource id, width, height, legend) of every lamp image with a legend."""
        found = []
        for resource_id, (width, height, draw) in sorted(mb.IMAGES.items()):
            legend = getattr(draw, "legend", None)
            if legend and legend.strip():
                found.append((resource_id, width, height, legend))
        return found

    def test_every_legend_shows_whole_inside_its_frame(self):
        lamps = self.lamps()
        self.assertGreater(len(lamps), 200)
        for resource_id, width, height, legend in lamps:
            with self.subTest(image=resource_id, legend=legend):
                c = mb.Canvas(width, height)
                mb.IMAGES[resource_id][2](c)
                ink = [(x, y) for y in range(height) for x in range(width)
                       if c.pixels[y * width + x] == mb.BLACK]
                off_face = [(x, y) for x, y in ink
                            if x == 0 or y == 0 or x == width - 1 or y == height - 1]
                self.assertEqual(off_face, [], "legend ink on the lamp's frame")
                fonts = [f for f in (mb.GLYPHS, mb.SMALL_GLYPHS)
                         if all(ch in f for ch in legend.upper())]
                self.assertIn(len(ink), [ink_of(f, legend) for f in fonts],
                              "legend ink lost past the lamp's edge or where lines overlap")

    def test_three_line_legends_on_the_small_lamps(self):
        # The legends that lost lines on the 19-pixel lamps.
        for width, legend in ((43, "ANTI SKID INOP"), (53, "ENG 1 FIRE HANDLE"),
                              (53, "EMRG LTS NOT ARMED"), (43, "L FEED LO PRESS")):
            with self.subTest(legend=legend):
                _, glyph_h, placed = mb.legend_layout(legend, width, 19)
                self.assertEqual(" ".join(line for _, _, line in placed), legend)
                self.assertLessEqual(placed[-1][1] + glyph_h, 18)

    def test_a_legend_that_cannot_fit_fails_the_build(self):
        with self.assertRaises(mb.LegendError):
            mb.legend_layout("ANTI SKID INOPERATIVE WHEN SELECTED", 43, 19)
        with self.assertRaises(mb.LegendError):
            mb.legend_layout("UNSERVICEABLE", 27, 14)  # one word wider than the lamp
        saved = dict(mb.IMAGES)
        try:
            mb.IMAGES[1] = (27, 14, mb.lamp("UNSERVICEABLE", mb.AMBER))
            with tempfile.TemporaryDirectory() as out:
                self.assertEqual(mb.main(["make_bitmaps.py", out]), 1)
                self.assertFalse(os.path.exists(os.path.join(out, "bitmaps.txt")))
        finally:
            mb.IMAGES.clear()
            mb.IMAGES.update(saved)


class SwitchLegends(unittest.TestCase):
    """The overhead panels' controls carry their names under them, whole and apart."""

    PANELS = ((12592, mb.LOWER_SWITCH_LEGENDS, mb.LOWER_KNOB_LEGENDS),
              (12608, mb.UPPER_SWITCH_LEGENDS, mb.UPPER_KNOB_LEGENDS))

    def test_every_control_shows_its_name_under_it(self):
        for resource_id, switches, knobs in self.PANELS:
            width, height, draw = mb.IMAGES[resource_id]
            c = mb.Canvas(width, height)
            draw(c)
            places = [(legend, x, y, w, 63) for legend, x, y, w in switches] + list(knobs)
            self.assertGreater(len(places), 25)
            for legend, x, y, w, h in places:
                with self.subTest(panel=resource_id, legend=legend):
                    # The band under the place, as wide as the place, down to two clear rows
                    # (lines stand one row apart): the name's ink, all of it, and none on the
                    # band's sides (where a neighbour's name would meet it).
                    ink, clear = [], 0
                    for py in range(y + h + 1, height):
                        row = [(px, py) for px in range(x, x + w)
                               if c.pixels[py * width + px] == mb.LEGEND]
                        clear = clear + 1 if not row else 0
                        if ink and clear == 2:
                            break
                        ink += row
                    self.assertIn(len(ink), (ink_of(mb.GLYPHS, legend),
                                             ink_of(mb.SMALL_GLYPHS, legend)))
                    self.assertEqual([p for p in ink if p[0] in (x, x + w - 1)], [])

    def test_a_name_wider_than_its_control_fails_the_build(self):
        c = mb.Canvas(100, 100)
        with self.assertRaises(mb.LegendError):
            mb.legend_under(c, "UNSERVICEABLE", 10, 10, 20, 30)


if __name__ == "__main__":
    unittest.main()
