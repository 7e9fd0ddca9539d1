#!/usr/bin/python3
"""Draws every picture of the project: the key and warning pictures of the
program, the frame library's corner pictures, hand cursor and exit icon, and
the demo practice's menu, banner and actions pictures.

Deterministic: the same Pillow gives the same bytes. Run from anywhere:
    /usr/bin/python3 tools/make_pictures.py
"""
import math
import os
import struct

from PIL import Image, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SS = 4  # shapes are drawn this many times larger, then scaled down smoothly

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu"]


def font(size, bold=False):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    for folder in FONT_DIRS:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    return ImageFont.load_default()


def canvas(w, h, fill=(0, 0, 0, 0)):
    """A large canvas for a w x h picture, and its drawing object."""
    img = Image.new("RGBA", (w * SS, h * SS), fill)
    return img, ImageDraw.Draw(img)


def shrink(img, w, h):
    return img.resize((w, h), Image.LANCZOS)


def s(*values):
    """Picture coordinates to canvas coordinates."""
    out = [v * SS for v in values]
    return tuple(out) if len(out) > 1 else out[0]


def vgradient(w, h, top, bottom):
    img = Image.new("RGBA", (w, h))
    px = img.load()
    for y in range(h):
        t = y / max(1, h - 1)
        c = tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(len(top)))
        if len(c) == 3:
            c = c + (255,)
        for x in range(w):
            px[x, y] = c
    return img


def rounded_mask(w, h, radius):
    m = Image.new("L", (w * SS, h * SS), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w * SS - 1, h * SS - 1), radius=radius * SS, fill=255)
    return m.resize((w, h), Image.LANCZOS)


def shadow(layer, offset=(2, 3), blur=3, alpha=90):
    """A soft drop shadow of the layer's opaque parts, under the layer."""
    a = layer.split()[3].point(lambda v: v * alpha // 255)
    sh = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    sh.putalpha(a)
    sh = sh.filter(ImageFilter.GaussianBlur(blur))
    out = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    out.alpha_composite(sh, dest=(max(0, offset[0]), max(0, offset[1])),
                        source=(0, 0, layer.size[0] - max(0, offset[0]), layer.size[1] - max(0, offset[1])))
    out.alpha_composite(layer)
    return out


def text_centered(draw, box, text, fnt, fill):
    l, t, r, b = box
    bb = draw.textbbox((0, 0), text, font=fnt)
    tw, th = bb[2] - bb[0], bb[3] - bb[1]
    draw.text((l + (r - l - tw) / 2 - bb[0], t + (b - t - th) / 2 - bb[1]), text, font=fnt, fill=fill)


def save_png(img, *parts):
    path = os.path.join(ROOT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)
    print("wrote", os.path.relpath(path, ROOT), img.size)


# --------------------------------------------------------------- program pictures

def make_key():
    """A brass key lying flat, bow on the left: 111 x 66."""
    w, h = 111, 66
    img, d = canvas(w, h)
    gold_dark, gold, gold_light = (140, 98, 20, 255), (214, 166, 48, 255), (250, 222, 120, 255)
    cy = 33
    # Bow: a ring with a hole, then the shaft and the bit.
    d.ellipse(s(4, cy - 25, 54, cy + 25), fill=gold_dark)
    d.ellipse(s(7, cy - 22, 51, cy + 22), fill=gold)
    d.ellipse(s(11, cy - 18, 40, cy + 11), fill=gold_light)
    d.ellipse(s(10, cy - 16, 46, cy + 20), fill=gold)
    d.ellipse(s(19, cy - 8, 35, cy + 8), fill=gold_dark)
    d.ellipse(s(21, cy - 6, 33, cy + 6), fill=(0, 0, 0, 0))
    d.rounded_rectangle(s(48, cy - 6, 107, cy + 6), radius=s(3), fill=gold_dark)
    d.rounded_rectangle(s(48, cy - 4, 106, cy + 4), radius=s(2), fill=gold)
    d.rectangle(s(50, cy - 4, 105, cy - 2), fill=gold_light)
    # Bit: three teeth under the shaft.
    for x0, depth in ((78, 16), (89, 11), (98, 18)):
        d.rectangle(s(x0, cy + 3, x0 + 8, cy + depth), fill=gold_dark)
        d.rectangle(s(x0 + 1, cy + 3, x0 + 7, cy + depth - 2), fill=gold)
    # A collar where bow meets shaft.
    d.rounded_rectangle(s(50, cy - 9, 56, cy + 9), radius=s(2), fill=gold_dark)
    d.rounded_rectangle(s(51, cy - 8, 55, cy + 8), radius=s(2), fill=gold_light)
    key = shrink(img, w, h)
    return shadow(key, offset=(1, 2), blur=2, alpha=110)


def make_warning():
    """Yellow warning triangle with a black exclamation mark: 150 x 150."""
    w = h = 150
    img, d = canvas(w, h)
    top, left, right = (75, 10), (6, 135), (144, 135)
    d.polygon([s(*top), s(*left), s(*right)], fill=(20, 20, 20, 255))
    d.line([s(*top), s(*left), s(*right), s(*top)], fill=(20, 20, 20, 255), width=s(12), joint="curve")
    for p in (top, left, right):
        d.ellipse(s(p[0] - 6, p[1] - 6, p[0] + 6, p[1] + 6), fill=(20, 20, 20, 255))
    inner = [s(75, 27), s(20, 127), s(130, 127)]
    d.polygon(inner, fill=(255, 204, 0, 255))
    d.line(inner + [inner[0]], fill=(255, 204, 0, 255), width=s(6), joint="curve")
    # Exclamation mark: a tapered bar and a dot.
    d.polygon([s(67, 55), s(83, 55), s(79, 100), s(71, 100)], fill=(20, 20, 20, 255))
    d.ellipse(s(67, 55 - 4, 83, 55 + 6), fill=(20, 20, 20, 255))
    d.ellipse(s(68, 106, 82, 120), fill=(20, 20, 20, 255))
    return shrink(img, w, h)


# --------------------------------------------------------------- corner pictures

CORNER = 140


def badge(w, h, top, bottom, radius=22):
    """A rounded tile with a vertical gradient, the base of a corner picture."""
    tile = vgradient(w, h, top, bottom)
    tile.putalpha(rounded_mask(w, h, radius))
    return tile


def caption(img, text, y, fill=(255, 255, 255, 255), size=13, outline=None):
    """The greeting at the foot of a corner picture; on dark tiles a soft
    shadow of the outline colour keeps it readable."""
    fnt = font(size, bold=True)
    if outline:
        glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        text_centered(ImageDraw.Draw(glow), (1, y + 1, img.size[0] + 1, y + 19), text, fnt, outline)
        glow = glow.filter(ImageFilter.GaussianBlur(1.2))
        img.alpha_composite(glow)
        img.alpha_composite(glow)
    text_centered(ImageDraw.Draw(img), (0, y, img.size[0], y + 18), text, fnt, fill)


def finish_corner(art, top, bottom, text, text_fill=(255, 255, 255, 255), outline=None, h=CORNER):
    tile = badge(CORNER - 8, h - 8, top, bottom)
    out = Image.new("RGBA", (CORNER, h), (0, 0, 0, 0))
    out.alpha_composite(tile, dest=(2, 2))
    out = shadow(out, offset=(2, 3), blur=3, alpha=70)
    art_small = shrink(art, CORNER, h)
    clip = Image.new("RGBA", (CORNER, h), (0, 0, 0, 0))
    clip.alpha_composite(art_small)
    mask = Image.new("L", (CORNER, h), 0)
    mask.paste(rounded_mask(CORNER - 8, h - 8, 22), (2, 2))
    clip.putalpha(Image.composite(clip.split()[3], Image.new("L", (CORNER, h), 0), mask))
    out.alpha_composite(clip)
    if text:
        caption(out, text, h - 30, text_fill, outline=outline)
    return out


def make_default_corner():
    """The everyday corner: a tooth on a soft blue tile, 140 x 100. The lower
    30 pixels stay plain, the edition label is written there."""
    w, h = CORNER, 100
    img, d = canvas(w, h)
    # Tooth: crown of three lobes and two roots.
    white, line = (255, 255, 255, 255), (60, 110, 170, 255)
    cx, top = 70, 8
    outline = [(cx - 24, top + 14), (cx - 20, top + 2), (cx - 8, top), (cx, top + 5), (cx + 8, top),
               (cx + 20, top + 2), (cx + 24, top + 14), (cx + 21, top + 32), (cx + 16, top + 56),
               (cx + 10, top + 60), (cx + 5, top + 42), (cx, top + 38), (cx - 5, top + 42),
               (cx - 10, top + 60), (cx - 16, top + 56), (cx - 21, top + 32)]
    pts = [s(x, y) for x, y in outline]
    d.polygon(pts, fill=line)
    d.line(pts + [pts[0]], fill=line, width=s(5), joint="curve")
    inner = [s(cx + (x - cx) * 0.86, top + 6 + (y - top) * 0.84) for x, y in outline]
    d.polygon(inner, fill=white)
    # A shine on the crown and two sparkles.
    d.ellipse(s(cx - 17, top + 8, cx - 9, top + 20), fill=(210, 232, 255, 255))
    for sx, sy, r in ((cx + 36, top + 8, 6), (cx - 38, top + 30, 4)):
        d.polygon([s(sx, sy - r), s(sx + r / 3, sy - r / 3), s(sx + r, sy), s(sx + r / 3, sy + r / 3),
                   s(sx, sy + r), s(sx - r / 3, sy + r / 3), s(sx - r, sy), s(sx - r / 3, sy - r / 3)],
                  fill=(255, 255, 255, 255))
    tile = badge(w - 8, h - 8, (120, 180, 235), (222, 238, 252))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(tile, dest=(2, 2))
    out = shadow(out, offset=(2, 3), blur=3, alpha=60)
    out.alpha_composite(shrink(img, w, h))
    return out


def make_summer():
    img, d = canvas(CORNER, CORNER)
    # Sea, sand, and a sun with rays.
    d.rectangle(s(0, 78, 140, 140), fill=(40, 140, 210, 255))
    for i, y in enumerate(range(82, 104, 7)):
        for x in range(-10, 150, 20):
            d.arc(s(x + (i % 2) * 10, y, x + 20 + (i % 2) * 10, y + 8), 200, 340, fill=(170, 225, 250, 255), width=s(2))
    d.ellipse(s(-30, 96, 170, 170), fill=(245, 214, 140, 255))
    cx, cy = 70, 44
    for k in range(12):
        a = k * math.pi / 6
        p1 = (cx + math.cos(a) * 24, cy + math.sin(a) * 24)
        p2 = (cx + math.cos(a + 0.13) * 36, cy + math.sin(a + 0.13) * 36)
        p3 = (cx + math.cos(a - 0.13) * 36, cy + math.sin(a - 0.13) * 36)
        d.polygon([s(*p1), s(*p2), s(*p3)], fill=(255, 190, 30, 255))
    d.ellipse(s(cx - 21, cy - 21, cx + 21, cy + 21), fill=(255, 170, 20, 255))
    d.ellipse(s(cx - 18, cy - 18, cx + 18, cy + 18), fill=(255, 214, 60, 255))
    return finish_corner(img, (120, 200, 250), (190, 232, 255), "Bel été !", text_fill=(150, 90, 20, 255))


def leaf(d, cx, cy, size, angle, fill, vein):
    pts = []
    for k in range(10):
        a = k * 2 * math.pi / 10
        r = size if k % 2 == 0 else size * 0.55
        pts.append((cx + r * math.cos(a + angle), cy + r * math.sin(a + angle)))
    d.polygon([s(*p) for p in pts], fill=fill)
    for k in (0, 2, 8):
        a = k * 2 * math.pi / 10 + angle
        d.line([s(cx, cy), s(cx + size * 0.8 * math.cos(a), cy + size * 0.8 * math.sin(a))], fill=vein, width=s(1))
    a = 3 * math.pi / 5 + angle
    d.line([s(cx, cy), s(cx + size * 0.9 * math.cos(a + math.pi / 5), cy + size * 0.9 * math.sin(a + math.pi / 5))],
           fill=vein, width=s(2))


def make_autumn():
    img, d = canvas(CORNER, CORNER)
    leaves = [(42, 42, 24, 0.3, (214, 84, 30, 255)), (96, 36, 19, 1.2, (232, 150, 30, 255)),
              (72, 80, 26, 2.1, (180, 50, 30, 255)), (30, 92, 15, 0.9, (200, 120, 40, 255)),
              (112, 86, 14, 2.8, (150, 90, 30, 255))]
    for cx, cy, size, angle, fill in leaves:
        leaf(d, cx, cy, size, angle, fill, (110, 45, 20, 255))
    return finish_corner(img, (250, 226, 180), (236, 180, 120), "Bel automne", text_fill=(120, 50, 20, 255))


def snowflake(d, cx, cy, r, fill, width=2):
    for k in range(6):
        a = k * math.pi / 3
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        d.line([s(cx, cy), s(ex, ey)], fill=fill, width=s(width))
        for f in (0.5, 0.75):
            bx, by = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for side in (-1, 1):
                b = a + side * math.pi / 4
                d.line([s(bx, by), s(bx + r * 0.25 * math.cos(b), by + r * 0.25 * math.sin(b))], fill=fill,
                       width=s(width))


def make_winter():
    img, d = canvas(CORNER, CORNER)
    d.ellipse(s(-20, 92, 160, 160), fill=(245, 250, 255, 255))
    snowflake(d, 70, 50, 32, (255, 255, 255, 255), 3)
    for cx, cy, r in ((24, 26, 9), (118, 30, 8), (112, 80, 6), (26, 76, 7)):
        snowflake(d, cx, cy, r, (220, 236, 255, 255), 1)
    return finish_corner(img, (40, 80, 160), (120, 170, 230), "Bonnes fêtes", text_fill=(30, 60, 130, 255))


def flower(d, cx, cy, r, petal, heart):
    for k in range(6):
        a = k * math.pi / 3
        px, py = cx + r * 0.65 * math.cos(a), cy + r * 0.65 * math.sin(a)
        d.ellipse(s(px - r * 0.5, py - r * 0.5, px + r * 0.5, py + r * 0.5), fill=petal)
    d.ellipse(s(cx - r * 0.38, cy - r * 0.38, cx + r * 0.38, cy + r * 0.38), fill=heart)


def make_spring():
    img, d = canvas(CORNER, CORNER)
    d.ellipse(s(-30, 88, 170, 170), fill=(110, 190, 90, 255))
    for cx, cy, stem_top, r, petal in ((38, 56, 56, 17, (245, 120, 160, 255)), (72, 40, 40, 20, (255, 210, 60, 255)),
                                       (106, 58, 58, 16, (170, 130, 230, 255))):
        d.line([s(cx, stem_top), s(cx + 2, 110)], fill=(60, 140, 60, 255), width=s(3))
        d.ellipse(s(cx + 2, 84, cx + 18, 92), fill=(80, 165, 70, 255))
        flower(d, cx, cy, r, petal, (255, 240, 200, 255))
    return finish_corner(img, (200, 236, 250), (226, 246, 214), "Joli printemps", text_fill=(40, 110, 50, 255))


def make_halloween():
    img, d = canvas(CORNER, CORNER)
    d.ellipse(s(84, 12, 116, 44), fill=(250, 240, 200, 255))
    d.ellipse(s(92, 8, 122, 38), fill=(60, 40, 90, 255))
    cx, cy = 66, 70
    d.rectangle(s(cx - 3, cy - 36, cx + 4, cy - 24), fill=(90, 110, 40, 255))
    for dx, rx in ((-22, 20), (22, 20), (-9, 22), (9, 22)):
        d.ellipse(s(cx + dx - rx, cy - 28, cx + dx + rx, cy + 30), fill=(235, 120, 20, 255))
    for dx in (-15, 0, 15):
        d.arc(s(cx + dx - 10, cy - 26, cx + dx + 10, cy + 28), 240, 300, fill=(200, 90, 10, 255), width=s(2))
    dark = (70, 30, 10, 255)
    d.polygon([s(cx - 22, cy - 4), s(cx - 12, cy - 16), s(cx - 6, cy - 4)], fill=dark)
    d.polygon([s(cx + 6, cy - 4), s(cx + 12, cy - 16), s(cx + 22, cy - 4)], fill=dark)
    d.polygon([s(cx - 3, cy + 2), s(cx + 3, cy + 2), s(cx, cy - 4)], fill=dark)
    d.polygon([s(cx - 22, cy + 8), s(cx - 14, cy + 12), s(cx - 8, cy + 8), s(cx, cy + 14), s(cx + 8, cy + 8),
               s(cx + 14, cy + 12), s(cx + 22, cy + 8), s(cx + 12, cy + 22), s(cx - 12, cy + 22)], fill=dark)
    return finish_corner(img, (60, 40, 90), (130, 80, 150), "La Toussaint", outline=(40, 20, 60, 255))


def make_christmas():
    img, d = canvas(CORNER, CORNER)
    d.ellipse(s(-20, 98, 160, 160), fill=(250, 252, 255, 255))
    green, dark_green = (40, 140, 70, 255), (25, 100, 50, 255)
    cx = 70
    for top, half, bottom in ((20, 20, 48), (34, 30, 70), (50, 40, 96)):
        d.polygon([s(cx, top), s(cx - half, bottom), s(cx + half, bottom)], fill=dark_green)
        d.polygon([s(cx, top + 4), s(cx - half + 5, bottom - 2), s(cx + half - 5, bottom - 2)], fill=green)
    d.rectangle(s(cx - 6, 96, cx + 6, 106), fill=(120, 70, 30, 255))
    star = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        r = 10 if k % 2 == 0 else 4.2
        star.append(s(cx + r * math.cos(a), 19 + r * math.sin(a)))
    d.polygon(star, fill=(255, 210, 40, 255))
    for bx, by, col in ((58, 44, (220, 40, 40, 255)), (80, 58, (40, 120, 220, 255)), (56, 76, (250, 200, 40, 255)),
                        (86, 86, (220, 40, 40, 255)), (70, 66, (250, 250, 250, 255)), (48, 90, (40, 120, 220, 255))):
        d.ellipse(s(bx - 4, by - 4, bx + 4, by + 4), fill=col)
    for gx, col in ((30, (200, 40, 50, 255)), (104, (40, 110, 200, 255))):
        d.rectangle(s(gx - 10, 94, gx + 10, 110), fill=col)
        d.rectangle(s(gx - 2, 94, gx + 2, 110), fill=(255, 220, 80, 255))
    return finish_corner(img, (160, 30, 40), (210, 70, 70), "Joyeux Noël", text_fill=(170, 25, 35, 255))


def make_epiphany():
    img, d = canvas(CORNER, CORNER)
    # A galette des rois with its golden paper crown.
    d.ellipse(s(22, 62, 118, 104), fill=(180, 110, 40, 255))
    d.ellipse(s(22, 56, 118, 96), fill=(232, 170, 70, 255))
    for k in range(-3, 4):
        d.arc(s(40 + k * 8, 60, 100 + k * 8, 92), 200, 250, fill=(200, 130, 50, 255), width=s(2))
    gold, gold_dark = (255, 205, 50, 255), (200, 150, 20, 255)
    crown = [s(36, 46), s(36, 18), s(50, 32), s(70, 12), s(90, 32), s(104, 18), s(104, 46)]
    d.polygon(crown, fill=gold_dark)
    inner = [s(39, 44), s(39, 24), s(50, 35), s(70, 17), s(90, 35), s(101, 24), s(101, 44)]
    d.polygon(inner, fill=gold)
    for jx, col in ((50, (220, 40, 60, 255)), (70, (40, 120, 220, 255)), (90, (40, 170, 90, 255))):
        d.ellipse(s(jx - 4, 36, jx + 4, 44), fill=col)
    for px, py in ((36, 17), (70, 11), (104, 17)):
        d.ellipse(s(px - 3, py - 3, px + 3, py + 3), fill=gold)
    return finish_corner(img, (70, 50, 140), (140, 110, 200), "Bonne année", outline=(40, 25, 90, 255))


# --------------------------------------------------------------- cursor and icon

def dib_entry(img):
    """A 32-bit BGRA device-independent bitmap with its AND mask, as icons and
    cursors hold them (height doubled, rows bottom-up)."""
    w, h = img.size
    px = img.load()
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = px[x, y]
            xor += bytes((b, g, r, a))
    row_bytes = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            if px[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(xor) + bytes(mask)


def write_icon_file(path, images, kind, hotspot=(0, 0)):
    """kind 1: icon; kind 2: cursor (the hotspot replaces planes and bit count)."""
    entries = [dib_entry(img) for img in images]
    out = bytearray(struct.pack("<HHH", 0, kind, len(images)))
    offset = 6 + 16 * len(images)
    for img, data in zip(images, entries):
        w, h = img.size
        a, b = (1, 32) if kind == 1 else hotspot
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, a, b, len(data), offset)
        offset += len(data)
    for data in entries:
        out += data
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(out)
    print("wrote", os.path.relpath(path, ROOT), [img.size for img in images])


def make_hand_cursor():
    """A pointing hand, index finger up; the hotspot is the fingertip."""
    n = 32
    big = 8
    img = Image.new("RGBA", (n * big, n * big), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def p(*v):
        return [c * big for c in v]

    black, white = (0, 0, 0, 255), (255, 255, 255, 255)
    shapes = [
        ("rr", (9, 1, 15, 19), 3),    # index finger
        ("rr", (14, 10, 20, 20), 3),  # middle finger
        ("rr", (19, 11, 25, 21), 3),  # ring finger
        ("rr", (24, 13, 29, 22), 2.5),  # little finger
        ("rr", (9, 15, 29, 29), 5),   # palm
        ("poly", [(2, 17), (6, 15), (11, 20), (12, 26), (7, 24)], 0),  # thumb
    ]
    for grow, colour in ((1.2, black), (0, white)):
        for kind, box, radius in shapes:
            if kind == "rr":
                l, t, r, b = box
                d.rounded_rectangle(p(l - grow, t - grow, r + grow, b + grow), radius=(radius + grow) * big,
                                    fill=colour)
            else:
                pts = box
                cx = sum(x for x, _ in pts) / len(pts)
                cy = sum(y for _, y in pts) / len(pts)
                grown = []
                for x, y in pts:
                    dx, dy = x - cx, y - cy
                    length = math.hypot(dx, dy) or 1
                    grown.append(tuple(p(x + dx / length * grow, y + dy / length * grow)))
                d.polygon(grown, fill=colour)
                if grow:
                    d.line(grown + [grown[0]], fill=colour, width=int(grow * 2 * big), joint="curve")
    for x in (14.6, 19.6, 24.4):
        d.line(p(x, 16, x, 21), fill=(150, 150, 150, 255), width=big)
    cur = img.resize((n, n), Image.LANCZOS)
    # Cursors look best with crisp edges: round the alpha.
    alpha = cur.split()[3].point(lambda v: 255 if v >= 110 else 0)
    cur.putalpha(alpha)
    return cur


def make_exit_icon(n):
    """The exit sign: a white power symbol on a red rounded square."""
    img, d = canvas(n, n)
    r = n * 0.2
    d.rounded_rectangle(s(0.5, 0.5, n - 0.5, n - 0.5), radius=s(r), fill=(150, 20, 20, 255))
    d.rounded_rectangle(s(1.5, 1.5, n - 1.5, n - 1.5), radius=s(r - 1), fill=(215, 45, 40, 255))
    c = n / 2
    ring = n * 0.28
    w = max(2, n * 0.09)
    d.arc(s(c - ring, c - ring + n * 0.04, c + ring, c + ring + n * 0.04), 300, 240, fill=(255, 255, 255, 255),
          width=int(s(w)))
    d.rounded_rectangle(s(c - w / 2, n * 0.16, c + w / 2, c + n * 0.06), radius=s(w / 2), fill=(255, 255, 255, 255))
    return shrink(img, n, n)


# --------------------------------------------------------------- demo pictures

MODULES = [
    ("Dossiers patients", (52, 120, 200)),
    ("Comptabilité", (46, 160, 110)),
    ("Statistiques", (230, 140, 40)),
    ("Télétransmission", (130, 90, 200)),
    ("Courriers", (210, 70, 90)),
    ("Devis", (40, 160, 180)),
    ("Imagerie", (90, 110, 140)),
    ("Utilitaires", (150, 130, 80)),
]


def glyph(d, kind, box, colour):
    """The small pictogram of a module tile, drawn in a box of the canvas."""
    l, t, r, b = box
    w, h = r - l, b - t
    white = (255, 255, 255, 255)

    def at(fx, fy):
        return (l + fx * w, t + fy * h)

    if kind == 0:  # folder with a person
        d.rounded_rectangle((*at(0.05, 0.2), *at(0.95, 0.9)), radius=w * 0.06, fill=white)
        d.rounded_rectangle((*at(0.05, 0.12), *at(0.45, 0.3)), radius=w * 0.05, fill=white)
        d.ellipse((*at(0.4, 0.32), *at(0.6, 0.52)), fill=colour)
        d.pieslice((*at(0.3, 0.55), *at(0.7, 0.95)), 180, 360, fill=colour)
    elif kind == 1:  # coins and euro sign
        for k, fy in enumerate((0.7, 0.55, 0.4)):
            d.ellipse((*at(0.1, fy), *at(0.6, fy + 0.22)), fill=white, outline=colour, width=int(w * 0.03))
        d.ellipse((*at(0.45, 0.15), *at(0.95, 0.65)), fill=white)
        d.arc((*at(0.55, 0.25), *at(0.85, 0.55)), 45, 315, fill=colour, width=int(w * 0.05))
        d.line((*at(0.52, 0.36), *at(0.75, 0.36)), fill=colour, width=int(w * 0.04))
        d.line((*at(0.52, 0.44), *at(0.75, 0.44)), fill=colour, width=int(w * 0.04))
    elif kind == 2:  # bar chart
        for k, (fx, fh) in enumerate(((0.12, 0.35), (0.37, 0.6), (0.62, 0.8))):
            d.rounded_rectangle((*at(fx, 0.9 - fh), *at(fx + 0.2, 0.9)), radius=w * 0.03, fill=white)
        d.line((*at(0.05, 0.92), *at(0.95, 0.92)), fill=white, width=int(w * 0.04))
    elif kind == 3:  # card and waves
        d.rounded_rectangle((*at(0.05, 0.35), *at(0.6, 0.85)), radius=w * 0.06, fill=white)
        d.rectangle((*at(0.12, 0.48), *at(0.26, 0.62)), fill=colour)
        for k in range(3):
            rr = 0.12 + k * 0.12
            d.arc((*at(0.62 - rr, 0.35 - rr), *at(0.62 + rr, 0.35 + rr)), 270, 360, fill=white, width=int(w * 0.05))
    elif kind == 4:  # envelope
        d.rounded_rectangle((*at(0.05, 0.2), *at(0.95, 0.85)), radius=w * 0.05, fill=white)
        d.line((*at(0.08, 0.25), *at(0.5, 0.58), *at(0.92, 0.25)), fill=colour, width=int(w * 0.05),
               joint="curve")
    elif kind == 5:  # document with lines
        d.rounded_rectangle((*at(0.2, 0.08), *at(0.8, 0.92)), radius=w * 0.05, fill=white)
        for fy in (0.25, 0.4, 0.55, 0.7):
            d.line((*at(0.3, fy), *at(0.7, fy)), fill=colour, width=int(w * 0.04))
    elif kind == 6:  # picture frame with mountains
        d.rounded_rectangle((*at(0.05, 0.15), *at(0.95, 0.85)), radius=w * 0.05, fill=white)
        d.polygon([at(0.12, 0.78), at(0.4, 0.4), at(0.6, 0.65), at(0.72, 0.52), at(0.88, 0.78)], fill=colour)
        d.ellipse((*at(0.66, 0.24), *at(0.8, 0.38)), fill=colour)
    else:  # spanner
        d.line((*at(0.25, 0.75), *at(0.65, 0.35)), fill=white, width=int(w * 0.16))
        d.ellipse((*at(0.5, 0.1), *at(0.9, 0.5)), fill=white)
        d.polygon([at(0.68, 0.1), at(0.9, 0.32), at(0.8, 0.38), at(0.62, 0.2)], fill=colour)
        d.ellipse((*at(0.14, 0.64), *at(0.36, 0.86)), fill=white)


def make_menu():
    """The demo menu picture: eight module tiles in a tidy grid, 640 x 320."""
    w, h = 640, 320
    # Transparent between the tiles: the view's own background shows there.
    img, d = canvas(w, h)
    cols, rows = 4, 2
    margin, gap = 20, 16
    tw = (w - 2 * margin - (cols - 1) * gap) / cols
    th = (h - 2 * margin - (rows - 1) * gap) / rows
    tiles = []
    for i, (label, colour) in enumerate(MODULES):
        cx, cy = i % cols, i // cols
        l = margin + cx * (tw + gap)
        t = margin + cy * (th + gap)
        tiles.append((l, t, l + tw, t + th, label, colour))
        # Card with a shadow line, then a coloured disc holding the glyph.
        d.rounded_rectangle(s(l + 1, t + 3, l + tw + 1, t + th + 3), radius=s(12), fill=(60, 80, 110, 70))
        d.rounded_rectangle(s(l, t, l + tw, t + th), radius=s(12), fill=(255, 255, 255, 255),
                            outline=(214, 222, 234, 255), width=s(1))
        dc = colour + (255,)
        disc = (l + tw / 2 - 34, t + 18, l + tw / 2 + 34, t + 86)
        d.ellipse(s(*disc), fill=dc)
        glyph(d, i, s(disc[0] + 16, disc[1] + 16, disc[2] - 16, disc[3] - 16), dc)
        d.rounded_rectangle(s(l + 12, t + th - 8, l + tw - 12, t + th - 4), radius=s(2), fill=dc)
    out = shrink(img, w, h)
    d = ImageDraw.Draw(out)
    fnt = font(14, bold=True)
    for l, t, r, b, label, colour in tiles:
        text_centered(d, (l, t + 96, r, t + 122), label, fnt, (40, 52, 70, 255))
    return out


def make_banner():
    """KemTM.png: the suite's name plate, 220 x 60."""
    w, h = 220, 60
    img, d = canvas(w, h)
    d.rounded_rectangle(s(1, 1, w - 2, h - 2), radius=s(12), fill=(28, 64, 120, 255))
    d.rounded_rectangle(s(3, 3, w - 4, h - 4), radius=s(10), fill=(40, 92, 168, 255))
    d.ellipse(s(10, 10, 50, 50), fill=(255, 255, 255, 255))
    tooth = [(22, 20), (26, 17), (30, 19), (34, 17), (38, 20), (37, 30), (35, 40), (32, 40), (30, 32), (28, 40),
             (25, 40), (23, 30)]
    d.polygon([s(x, y) for x, y in tooth], fill=(40, 92, 168, 255))
    out = shrink(img, w, h)
    d = ImageDraw.Draw(out)
    d.text((60, 5), "KeM", font=font(26, bold=True), fill=(255, 255, 255, 255))
    d.text((124, 15), "Mivora", font=font(14, bold=True), fill=(255, 214, 90, 255))
    d.text((61, 38), "Gestion du cabinet dentaire", font=font(10), fill=(214, 230, 250, 255))
    return out


def make_actions():
    """KemActions.png: the task companion's entry, 420 x 110."""
    w, h = 420, 110
    img, d = canvas(w, h)
    d.rounded_rectangle(s(2, 4, w - 2, h - 1), radius=s(16), fill=(190, 200, 215, 255))
    d.rounded_rectangle(s(1, 1, w - 3, h - 4), radius=s(16), fill=(255, 255, 255, 255),
                        outline=(200, 212, 230, 255), width=s(1))
    d.rounded_rectangle(s(1, 1, 100, h - 4), radius=s(16), fill=(46, 160, 110, 255))
    d.rectangle(s(80, 1, 100, h - 4), fill=(46, 160, 110, 255))
    # A clipboard with ticks.
    d.rounded_rectangle(s(28, 20, 74, 88), radius=s(5), fill=(255, 255, 255, 255))
    d.rounded_rectangle(s(40, 14, 62, 24), radius=s(3), fill=(30, 110, 75, 255))
    for k, y in enumerate((36, 52, 68)):
        d.line([s(34, y), s(38, y + 4), s(45, y - 4)], fill=(46, 160, 110, 255), width=s(3), joint="curve")
        d.line([s(50, y), s(68, y)], fill=(150, 160, 175, 255), width=s(3))
    chips = [("Rappels", (52, 120, 200)), ("Rendez-vous", (230, 140, 40)), ("À faire", (210, 70, 90))]
    x = 118
    chip_font = font(11, bold=True)
    boxes = []
    for label, colour in chips:
        bb = chip_font.getbbox(label)
        cw = bb[2] - bb[0] + 22
        d.rounded_rectangle(s(x, 70, x + cw, 92), radius=s(11), fill=colour + (255,))
        boxes.append((x, 70, x + cw, 92, label))
        x += cw + 8
    out = shrink(img, w, h)
    d = ImageDraw.Draw(out)
    d.text((118, 14), "KeM Actions", font=font(22, bold=True), fill=(30, 60, 100, 255))
    d.text((119, 44), "les tâches du cabinet", font=font(13), fill=(90, 105, 125, 255))
    for l, t, r, b, label in boxes:
        text_centered(d, (l, t, r, b), label, chip_font, (255, 255, 255, 255))
    return out


def main():
    save_png(make_key(), "res", "key.png")
    save_png(make_warning(), "res", "warning.png")
    corners = {
        "corner_default.png": make_default_corner(),
        "corner_summer.png": make_summer(),
        "corner_autumn.png": make_autumn(),
        "corner_winter.png": make_winter(),
        "corner_spring.png": make_spring(),
        "corner_halloween.png": make_halloween(),
        "corner_christmas.png": make_christmas(),
        "corner_epiphany.png": make_epiphany(),
    }
    for name, img in corners.items():
        save_png(img, "libs", "kemframe", "res", name)
    write_icon_file(os.path.join(ROOT, "libs", "kemframe", "res", "hand.cur"), [make_hand_cursor()], 2,
                    hotspot=(12, 1))
    write_icon_file(os.path.join(ROOT, "libs", "kemframe", "res", "exit.ico"),
                    [make_exit_icon(32), make_exit_icon(16), make_exit_icon(48)], 1)
    save_png(make_menu(), "tools", "demo", "pictures", "menu.png")
    save_png(make_banner(), "tools", "demo", "pictures", "KemTM.png")
    save_png(make_actions(), "tools", "demo", "pictures", "KemActions.png")


if __name__ == "__main__":
    main()
