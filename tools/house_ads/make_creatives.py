#!/usr/bin/env python3
"""Paints the house advertisements the game service serves (server/content/ads/):
three pictures drawn in code and creatives.json. Run it again after changing them."""
import json, math, os, struct, zlib

W, H = 600, 400
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "server", "content", "ads")


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(row) for row in pixels)

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def paint(shader):
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            row.extend(shader(x, y))
        rows.append(row)
    return rows


def season(x, y):
    # A turning dish of tiles on a warm coffee-house wall.
    c = mix((92, 46, 24), (214, 142, 70), y / H)
    dx, dy = x - W / 2, y - H / 2
    r = math.hypot(dx, dy)
    if 120 < r < 150:
        c = mix((255, 226, 140), (160, 108, 32), (r - 120) / 30)
    a = math.atan2(dy, dx)
    for k in range(7):
        ta = k * 2 * math.pi / 7
        if math.hypot(dx - 135 * math.cos(ta), dy - 135 * math.sin(ta)) < 24:
            c = (252, 247, 237)
    if r < 60:
        c = mix((38, 82, 150), (20, 40, 90), r / 60)
    return c


def coffee(x, y):
    # Steam rings over a cup: the timer's coffee pot.
    c = mix((20, 60, 70), (40, 130, 120), x / W)
    dx, dy = x - W / 2, y - H * 0.62
    if abs(dx) < 90 and 0 < dy < 90:
        c = (240, 222, 190)
    if 0 < dy < 90 and 90 <= dx < 130 and abs(math.hypot(dx - 90, dy - 45) - 30) < 8:
        c = (240, 222, 190)
    for k in range(3):
        cx = W / 2 + 40 * math.sin(y / 25 + k * 2)
        if -200 < dy < -20 and abs(x - (cx + (k - 1) * 50)) < 6:
            c = mix(c, (255, 255, 255), 0.7)
    return c


def wheel(x, y):
    # The lucky wheel's eight segments.
    c = (60, 30, 80)
    dx, dy = x - W / 2, y - H / 2
    r = math.hypot(dx, dy)
    colours = [(204, 64, 58), (222, 170, 70), (64, 168, 80), (38, 82, 150)]
    if r < 170:
        seg = int(((math.atan2(dy, dx) + math.pi) / (2 * math.pi)) * 8) % 8
        c = colours[seg % 4]
        if r > 160:
            c = (255, 226, 140)
        if r < 28:
            c = (252, 247, 237)
    return c


CREATIVES = [
    ("season2", season, "فصل تازه رسید!", "ده‌ها مرحله‌ی تازه با کلمه‌های تازه در انتظار توست.", 6),
    ("coffee", coffee, "قهوه‌جوش را داغ نگه دار", "با کمک‌ها زمان را دوباره پر کن و سه ستاره بگیر.", 5),
    ("wheel", wheel, "گردونه‌ی شانس", "هر دوازده ساعت یک بار بچرخان و سکه‌ی رایگان ببر.", 5),
]

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    entries = []
    for cid, shader, title, text, seconds in CREATIVES:
        write_png(os.path.join(OUT, cid + ".png"), paint(shader))
        entries.append({"id": cid, "picture": "ads/" + cid + ".png", "title": title, "text": text, "seconds": seconds})
    with open(os.path.join(OUT, "creatives.json"), "w", encoding="utf-8") as f:
        json.dump({"creatives": entries}, f, ensure_ascii=False, indent=2)
        f.write("\n")
