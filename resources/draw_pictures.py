#!/usr/bin/env python3
"""Draws the program's pictures as XPM files in xpm/ and writes pictures.inc,
the table that bitmaps.cpp compiles in. Run it again after changing a drawing;
its output is committed, so the build does not need Python.

Magenta (#FF00FF) is the transparent colour of every picture."""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[MAGENTA] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, border=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and border:
                    self.set(x, y, border)
                elif fill:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def ellipse(self, cx, cy, rx, ry, fill=None, border=None):
        for y in range(self.h):
            for x in range(self.w):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    inner = ((x - cx) / max(rx - 1, 0.5)) ** 2 + ((y - cy) / max(ry - 1, 0.5)) ** 2
                    if inner > 1.0 and border:
                        self.set(x, y, border)
                    elif fill:
                        self.set(x, y, fill)

    def poly(self, pts, fill):
        ys = [p[1] for p in pts]
        for y in range(min(ys), max(ys) + 1):
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= y < by) or (by <= y < ay):
                    xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(math.ceil(xs[i]), math.floor(xs[i + 1]) + 1):
                    self.set(x, y, fill)

    def xpm(self, name):
        colours = {}
        for row in self.px:
            for c in row:
                colours.setdefault(c, None)
        chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-=@"
        keys = list(colours)
        assert len(keys) <= len(chars), name
        code = {c: chars[i] for i, c in enumerate(keys)}
        ident = "xpm_" + name
        out = ["/* XPM */", "static const char* const %s[] = {" % ident,
               '"%d %d %d 1",' % (self.w, self.h, len(keys))]
        for c in keys:
            out.append('"%s c #%02X%02X%02X",' % (code[c], *c))
        for y, row in enumerate(self.px):
            end = "," if y < self.h - 1 else ""
            out.append('"%s"%s' % ("".join(code[c] for c in row), end))
        out.append("};")
        return ident, "\n".join(out) + "\n"


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (220, 220, 220)
YELLOW = (240, 200, 60)
DARKYELLOW = (170, 130, 20)
BLUE = (40, 90, 200)
LIGHTBLUE = (150, 190, 250)
GREEN = (40, 150, 60)
RED = (200, 40, 40)
ORANGE = (240, 140, 30)
BROWN = (140, 90, 40)
PURPLE = (130, 60, 160)
SEL = (60, 110, 220)


def selection_frame(c):
    c.rect(0, 0, c.w - 1, c.h - 1, border=SEL)


def page(c, fill=WHITE):
    c.rect(3, 1, 12, 14, fill=fill, border=GREY)
    for y in (4, 6, 8, 10):
        c.line(5, y, 10, y, GREY)


def folder(c, open_=False):
    c.rect(1, 3, 6, 5, fill=DARKYELLOW, border=BROWN)
    c.rect(1, 5, 14, 13, fill=YELLOW, border=BROWN)
    if open_:
        c.poly([(3, 8), (15, 8), (13, 13), (1, 13)], (250, 225, 120))
        c.line(3, 8, 15, 8, BROWN)


def images(c):
    c.rect(1, 2, 14, 13, fill=LIGHTBLUE, border=BLUE)
    c.poly([(2, 12), (6, 6), (9, 10), (11, 8), (13, 12)], GREEN)
    c.ellipse(11, 5, 1.6, 1.6, fill=YELLOW)


def sound(c):
    c.rect(2, 6, 5, 10, fill=GREY, border=BLACK)
    c.poly([(5, 6), (9, 2), (9, 14), (5, 10)], GREY)
    c.line(11, 5, 12, 8, BLACK)
    c.line(12, 8, 11, 11, BLACK)
    c.line(13, 3, 14, 8, BLACK)
    c.line(14, 8, 13, 13, BLACK)


def back(c):
    c.rect(1, 2, 14, 13, fill=(120, 170, 230), border=BLUE)
    c.rect(1, 10, 14, 13, fill=(110, 170, 90), border=BLUE)
    c.rect(4, 6, 6, 9, fill=BROWN)


def cinfo(c):
    c.rect(2, 1, 13, 14, fill=WHITE, border=GREY)
    c.ellipse(7.5, 5, 2.2, 2.2, fill=ORANGE)
    c.rect(4, 8, 11, 9, fill=ORANGE)
    c.line(4, 11, 11, 11, GREY)
    c.line(4, 13, 9, 13, GREY)


def gen(c):
    for y in range(1, 15):
        dx = round(3 * math.sin(y * 0.7))
        c.set(7 + dx, y, PURPLE)
        c.set(8 - dx, y, GREEN)
        if y % 3 == 0:
            c.line(min(7 + dx, 8 - dx), y, max(7 + dx, 8 - dx), y, GREY)


def egg(c):
    c.ellipse(7.5, 8.5, 5, 6.5, fill=(250, 240, 210), border=BROWN)
    c.set(6, 6, ORANGE)
    c.set(9, 9, ORANGE)
    c.set(7, 11, ORANGE)


def agentnode(c):
    c.ellipse(7.5, 5, 3.5, 3.5, fill=(250, 200, 150), border=BROWN)
    c.rect(3, 9, 12, 14, fill=BLUE, border=(20, 50, 130))
    c.set(6, 4, BLACK)
    c.set(9, 4, BLACK)


def tux(c):
    c.ellipse(7.5, 8, 5, 6.5, fill=BLACK)
    c.ellipse(7.5, 9.5, 3, 4.5, fill=WHITE)
    c.set(6, 4, WHITE)
    c.set(9, 4, WHITE)
    c.poly([(6, 6), (9, 6), (7, 8)], ORANGE)
    c.rect(3, 14, 6, 15, fill=ORANGE)
    c.rect(9, 14, 12, 15, fill=ORANGE)


def einfo(c):
    c.rect(2, 1, 13, 14, fill=WHITE, border=GREY)
    c.ellipse(7.5, 6, 3, 4, fill=(250, 240, 210), border=BROWN)
    c.line(4, 12, 11, 12, GREY)


def tree_icon(draw, selected, open_=None):
    c = Canvas(16, 16)
    if open_ is None:
        draw(c)
    else:
        draw(c, open_)
    if selected:
        selection_frame(c)
    return c


TREE = {
    "file": lambda s: tree_icon(page, s),
    "folder": lambda s: tree_icon(folder, s, False),
    "folder_open": lambda s: tree_icon(folder, s, True),
    "images": lambda s: tree_icon(images, s),
    "sound": lambda s: tree_icon(sound, s),
    "back": lambda s: tree_icon(back, s),
    "cinfo": lambda s: tree_icon(cinfo, s),
    "gen": lambda s: tree_icon(gen, s),
    "egg": lambda s: tree_icon(egg, s),
    "agentnode": lambda s: tree_icon(agentnode, s),
    "tux": lambda s: tree_icon(tux, s),
    "einfo": lambda s: tree_icon(einfo, s),
}


def tool(draw):
    c = Canvas(24, 24)
    draw(c)
    return c


def t_new(c):
    c.poly([(5, 2), (15, 2), (19, 6), (19, 21), (5, 21)], WHITE)
    c.line(5, 2, 15, 2, GREY); c.line(15, 2, 19, 6, GREY); c.line(19, 6, 19, 21, GREY)
    c.line(19, 21, 5, 21, GREY); c.line(5, 21, 5, 2, GREY)
    c.ellipse(16, 5, 3, 3, fill=YELLOW)


def t_open(c):
    c.rect(2, 5, 9, 8, fill=DARKYELLOW, border=BROWN)
    c.rect(2, 8, 20, 20, fill=YELLOW, border=BROWN)
    c.poly([(5, 12), (23, 12), (20, 20), (2, 20)], (250, 225, 120))


def t_save(c):
    c.rect(3, 3, 20, 20, fill=BLUE, border=(20, 50, 130))
    c.rect(6, 3, 17, 10, fill=WHITE, border=GREY)
    c.rect(7, 14, 16, 20, fill=LIGHT, border=GREY)


def t_compile(c):
    c.ellipse(11.5, 11.5, 8, 8, fill=GREY, border=BLACK)
    c.ellipse(11.5, 11.5, 3, 3, fill=WHITE, border=BLACK)
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.rect(round(11.5 + 9 * math.cos(r)) - 1, round(11.5 + 9 * math.sin(r)) - 1,
               round(11.5 + 9 * math.cos(r)) + 1, round(11.5 + 9 * math.sin(r)) + 1, fill=GREY)


def plus(c, x, y, colour=GREEN):
    c.rect(x - 1, y - 4, x + 1, y + 4, fill=colour)
    c.rect(x - 4, y - 1, x + 4, y + 1, fill=colour)


def minus(c, x, y):
    c.rect(x - 4, y - 1, x + 4, y + 1, fill=RED)


def big_agent(c):
    c.ellipse(9, 7, 4.5, 4.5, fill=(250, 200, 150), border=BROWN)
    c.rect(3, 12, 15, 21, fill=BLUE, border=(20, 50, 130))


def big_media(c):
    c.rect(2, 4, 15, 17, fill=LIGHTBLUE, border=BLUE)
    c.poly([(3, 16), (7, 9), (10, 13), (12, 11), (14, 16)], GREEN)


def t_addagent(c):
    big_agent(c); plus(c, 18, 18)


def t_delagent(c):
    big_agent(c); minus(c, 18, 18)


def t_addmm(c):
    big_media(c); plus(c, 18, 18)


def t_delmm(c):
    big_media(c); minus(c, 18, 18)


QUESTION_MARK = [
    "..XXXX..",
    ".XXXXXX.",
    "XX....XX",
    "XX....XX",
    ".....XX.",
    "....XX..",
    "...XX...",
    "...XX...",
    "...XX...",
    "........",
    "...XX...",
    "...XX...",
]


def t_help(c):
    c.ellipse(11.5, 11.5, 10, 10, fill=BLUE)
    for y, row in enumerate(QUESTION_MARK):
        for x, mark in enumerate(row):
            if mark == "X":
                c.set(8 + x, 6 + y, WHITE)


def t_open_dir(c):
    c.rect(2, 5, 9, 8, fill=DARKYELLOW, border=BROWN)
    c.rect(2, 8, 20, 20, fill=YELLOW, border=BROWN)
    c.rect(12, 12, 13, 13, fill=BLACK); c.rect(15, 12, 16, 13, fill=BLACK); c.rect(18, 12, 19, 13, fill=BLACK)


def haken(c):
    c.poly([(2, 12), (6, 10), (10, 15), (20, 3), (22, 5), (10, 21)], GREEN)


def kreuz(c):
    for d in range(-1, 2):
        c.line(4 + d, 4, 19 + d, 19, RED)
        c.line(19 + d, 4, 4 + d, 19, RED)


def logo(c):
    # A nest with an egg: the program's mark.
    c.ellipse(31.5, 30, 15, 19, fill=(250, 240, 210), border=BROWN)
    for x, y in ((25, 22), (36, 28), (29, 36), (39, 18)):
        c.ellipse(x, y, 2, 2, fill=ORANGE)
    c.poly([(4, 40), (60, 40), (52, 60), (12, 60)], BROWN)
    for y in range(43, 60, 4):
        c.line(8, y, 56, y - 2, DARKYELLOW)


TOOLS = {
    "neu": t_new, "open": t_open, "save": t_save, "compile": t_compile,
    "addagent": t_addagent, "delagent": t_delagent, "addmm": t_addmm, "delmm": t_delmm,
    "help": t_help, "open_dir": t_open_dir, "haken": haken, "kreuz": kreuz,
}


def main():
    pictures = {}
    for name, make in TREE.items():
        pictures[name] = make(False)
        pictures[name + "_sel"] = make(True)
    for name, draw in TOOLS.items():
        pictures[name] = tool(draw)
    c = Canvas(64, 64); logo(c); pictures["logo"] = c
    c = Canvas(32, 32)
    big = pictures["logo"]
    for y in range(32):
        for x in range(32):
            c.set(x, y, big.px[y * 2][x * 2])
    pictures["logo_icon"] = c

    out_dir = os.path.join(HERE, "xpm")
    os.makedirs(out_dir, exist_ok=True)
    table = []
    for name in sorted(pictures):
        ident, text = pictures[name].xpm(name)
        with open(os.path.join(out_dir, name + ".xpm"), "w") as f:
            f.write(text)
        table.append((name, ident))
    with open(os.path.join(HERE, "pictures.inc"), "w") as f:
        f.write("// Generated by draw_pictures.py: the compiled-in pictures by name.\n")
        for name, _ in table:
            f.write('#include "resources/xpm/%s.xpm"\n' % name)
        f.write("\nstatic const NamedPicture kPictures[] = {\n")
        for name, ident in table:
            f.write('    {"%s", %s},\n' % (name, ident))
        f.write("};\n")


if __name__ == "__main__":
    main()
