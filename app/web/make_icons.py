#!/usr/bin/env python3
"""Draws the page's icons: a bottle on the board's warm ground, as PNGs of the sizes phones
ask for. make_icons.py OUT_DIR"""
import math
import os
import struct
import sys
import zlib

GROUND = (180, 165, 146)
BOTTLE = (196, 52, 32)
CAP = (160, 38, 22)
SHINE = (236, 132, 112)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded box, in the icon's unit square."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def shade(x, y, corner):
    """The shapes at (x, y), 0..1 from the top left, as distances and colours."""
    layers = [
        (rounded_box(x, y, 0.5, 0.5, 0.5, 0.5, corner), GROUND),
        (rounded_box(x, y, 0.5, 0.6, 0.2, 0.24, 0.1), BOTTLE),
        (rounded_box(x, y, 0.5, 0.31, 0.09, 0.08, 0.03), BOTTLE),
        (rounded_box(x, y, 0.5, 0.22, 0.11, 0.05, 0.03), CAP),
        (rounded_box(x, y, 0.38, 0.58, 0.025, 0.13, 0.025), SHINE),
    ]
    return layers


def draw(size, corner):
    rows = []
    px = 1.0 / size
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            x, y = (i + 0.5) * px, (j + 0.5) * px
            r = g = b = a = 0.0
            for d, colour in shade(x, y, corner):
                cover = min(max(0.5 - d / px, 0.0), 1.0)
                if cover <= 0:
                    continue
                if a == 0:
                    r, g, b = colour  # the ground's own edge fades by alpha alone
                else:
                    r, g, b = (c0 + (c1 - c0) * cover for c0, c1 in zip((r, g, b), colour))
                a = a + (1 - a) * cover
            row += bytes((round(r), round(g), round(b), round(a * 255)))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, corner):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(draw(size, corner), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # The phone rounds the home screen's icon itself: that one is a full square.
    for name, size, corner in [("icon-192.png", 192, 0.18), ("icon-512.png", 512, 0.18),
                               ("apple-touch-icon.png", 180, 0.0), ("favicon.png", 32, 0.18)]:
        with open(os.path.join(out, name), "wb") as f:
            f.write(png(size, corner))


if __name__ == "__main__":
    main()
