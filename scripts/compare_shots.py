#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel by pixel.

Prints, per picture, the number of differing pixels and the largest channel
difference; exits 1 when a picture differs or is missing on one side.
Reads 8-bit RGB/RGBA non-interlaced PNGs (what the game writes) with zlib alone."""
import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    data = Path(path).read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: unsupported PNG layout")
            bpp = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    src = 0
    for y in range(height):
        f = raw[src]
        line = bytearray(raw[src + 1:src + 1 + stride])
        src += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        prev = line
    # Always RGBA, so RGB and RGBA files of the same picture compare equal.
    if bpp == 3:
        rgba = bytearray()
        for i in range(0, len(out), 3):
            rgba += out[i:i + 3] + b"\xff"
        out = rgba
    return width, height, bytes(out)


def main():
    if len(sys.argv) != 3:
        print("usage: compare_shots.py BEFORE_DIR AFTER_DIR", file=sys.stderr)
        return 2
    before, after = Path(sys.argv[1]), Path(sys.argv[2])
    names = sorted({p.name for p in before.glob("*.png")} | {p.name for p in after.glob("*.png")})
    bad = 0
    for name in names:
        a, b = before / name, after / name
        if not a.exists() or not b.exists():
            print(f"{name}: only in {'after' if not a.exists() else 'before'}")
            bad += 1
            continue
        wa, ha, pa = read_png(a)
        wb, hb, pb = read_png(b)
        if (wa, ha) != (wb, hb):
            print(f"{name}: size {wa}x{ha} vs {wb}x{hb}")
            bad += 1
            continue
        differing, worst = 0, 0
        for i in range(0, len(pa), 4):
            if pa[i:i + 4] != pb[i:i + 4]:
                differing += 1
                worst = max(worst, max(abs(pa[i + k] - pb[i + k]) for k in range(4)))
        print(f"{name}: {'same' if differing == 0 else f'{differing} pixels differ, at most by {worst}'}")
        bad += differing > 0
    print(f"{len(names)} pictures, {bad} differ")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
