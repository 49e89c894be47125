#!/usr/bin/env python3
"""Makes the media files of the sample agent Tux in tux/: the two poses of
the penguin as a C16 sprite file (RGB 565) and two short sounds as WAV files.
Run it again after changing a drawing; its output is committed."""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from draw_pictures import Canvas, MAGENTA  # noqa: E402

BLACK = (16, 16, 24)
WHITE = (250, 250, 250)
ORANGE = (245, 150, 30)
GREY = (90, 90, 100)


def penguin(lean):
    """One pose, 32 x 40 pixels; lean shifts the feet and flippers."""
    c = Canvas(32, 40)
    c.ellipse(15.5, 23, 11, 15, fill=BLACK)          # body
    c.ellipse(15.5, 26, 7, 11, fill=WHITE)           # belly
    c.ellipse(15.5, 9, 8, 8, fill=BLACK)             # head
    c.ellipse(12.5, 9, 3, 3.5, fill=WHITE)           # eye patches
    c.ellipse(18.5, 9, 3, 3.5, fill=WHITE)
    c.rect(13, 9, 13, 10, fill=BLACK)                # eyes
    c.rect(18, 9, 18, 10, fill=BLACK)
    c.poly([(12, 13), (19, 13), (15, 17)], ORANGE)    # beak
    c.poly([(4 + lean, 18), (7, 17), (6, 31), (2 + lean, 29)], GREY)     # flippers
    c.poly([(27 - lean, 18), (24, 17), (25, 31), (29 - lean, 29)], GREY)
    c.rect(8 + lean, 36, 14 + lean, 38, fill=ORANGE)  # feet
    c.rect(17 - lean, 36, 23 - lean, 38, fill=ORANGE)
    return c


def rgb565(colour):
    r, g, b = colour
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def c16_line(row):
    """Run-length data of one line: transparent runs and colour runs, each
    tagged with its length (bit 0 set for colour), then a 0 tag."""
    out = b""
    x = 0
    while x < len(row):
        transparent = row[x] == MAGENTA
        end = x
        while end < len(row) and (row[end] == MAGENTA) == transparent:
            end += 1
        count = end - x
        if transparent:
            out += struct.pack("<H", count << 1)
        else:
            out += struct.pack("<H", (count << 1) | 1)
            out += b"".join(struct.pack("<H", rgb565(p)) for p in row[x:end])
        x = end
    return out + struct.pack("<H", 0)


def c16(sprites):
    """Header (565 + C16 flags, sprite count), one sprite header each (first
    line's offset, width, height, offsets of the other lines), then the
    lines; each sprite's data ends with an extra 0 tag."""
    header_size = 4 + 2
    for s in sprites:
        header_size += 4 + 2 + 2 + 4 * (s.h - 1)
    headers = b""
    data = b""
    for s in sprites:
        offsets = []
        for row in s.px:
            offsets.append(header_size + len(data))
            data += c16_line(row)
        data += struct.pack("<H", 0)
        headers += struct.pack("<IHH", offsets[0], s.w, s.h)
        headers += b"".join(struct.pack("<I", o) for o in offsets[1:])
    return struct.pack("<IH", 3, len(sprites)) + headers + data


def wav(tones, seconds, rate=11025):
    """8-bit mono PCM: the tones (Hz) one after the other, faded out."""
    frames = bytearray()
    per_tone = int(rate * seconds / len(tones))
    for tone in tones:
        for i in range(per_tone):
            fade = 1.0 - i / per_tone
            value = 128 + int(90 * fade * math.sin(2 * math.pi * tone * i / rate))
            frames.append(max(0, min(255, value)))
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(frames)) + bytes(frames)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out = os.path.join(HERE, "tux")
    with open(os.path.join(out, "tux.c16"), "wb") as f:
        f.write(c16([penguin(0), penguin(2)]))
    with open(os.path.join(out, "tux_hi.wav"), "wb") as f:
        f.write(wav([660, 880], 0.3))
    with open(os.path.join(out, "tux_step.wav"), "wb") as f:
        f.write(wav([180], 0.08))


if __name__ == "__main__":
    main()
