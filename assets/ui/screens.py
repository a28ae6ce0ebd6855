"""Pictures of the title screen, its settings panel, level selection and the language popup.

The title screen and level selection squeeze their whole layer to 0.8 horizontally about the
window centre (their backgrounds are stretched back to the full window), so every picture shown
only on those screens is stored 1.25 times wider than it looks (TITLE_STRETCH). The language
popup undoes the title screen's squeeze, so its pictures are stored as they look.

The language popup's board "PopUp_Box.png" is a child of the popup's background, which is
stretched 1.2 horizontally, and is rotated 90 degrees clockwise: the file holds the board as it
looks on screen, squeezed by 1/1.2 and turned 90 degrees counter-clockwise.
"""

import math
import os

from PIL import Image

import art
import strings
import textart
import widgets as W
from art import Canvas, INK, WHITE

TITLE_STRETCH = 1.25
POPUP_BG_STRETCH = 1.2

# On-screen sizes (design points) of the pieces.
PLAY_SIZE = 190
MULTI_SIZE = 76
SETTING_SIZE = 88
NEXT_SIZE = 100
BACK_SIZE = 64          # shown 1.1 times bigger by level selection
BOX_SCREEN = (720, 580)  # language board as it looks, centred on (512, 384)
LANG_BUTTON = (240, 130)  # shown at 0.6 by the popup: 144 x 78
CLOSE_SIZE = 76


def background():
    w, h = 1024, 768
    c = Canvas(w, h, ss=2)
    full = c.rrect((0, 0, w, h), 0)
    c.paint(full, c.vgrad(0, 520, (100, 190, 255), (200, 240, 255)))
    # Sun rays from behind the title.
    cx, cy = 512, 250
    rays = []
    for i in range(18):
        a0 = math.radians(i * 20)
        a1 = math.radians(i * 20 + 10)
        rays.append([(cx, cy), (cx + 1400 * math.cos(a0), cy + 1400 * math.sin(a0)),
                     (cx + 1400 * math.cos(a1), cy + 1400 * math.sin(a1))])
    rays = c.polys(rays)
    c.paint(rays, WHITE, 0.13)
    c.glow(c.circle(cx, cy, 150), 60, (255, 250, 210), 0.7)
    # Clouds.
    for (x, y, k) in ((110, 120, 1.0), (900, 90, 0.9), (800, 300, 0.7), (200, 360, 0.6)):
        cloud = art.union(c.ellipse((x - 80 * k, y - 20 * k, x + 80 * k, y + 35 * k)),
                          c.circle(x - 30 * k, y - 10 * k, 40 * k), c.circle(x + 25 * k, y - 22 * k, 48 * k))
        c.shadow(cloud, dy=6, blur=6, color=(60, 120, 200), opacity=0.25)
        c.paint(cloud, WHITE)
    # Rolling hills.
    hills = [((-300, 520, 620, 1100), (139, 214, 96), (88, 170, 60)),
             ((420, 500, 1350, 1100), (120, 200, 85), (70, 150, 50)),
             ((-100, 600, 1150, 1200), (156, 224, 110), (102, 187, 80))]
    for box, top, bottom in hills:
        m = c.ellipse(box)
        c.shadow(m, dy=-4, blur=6, color=(40, 90, 30), opacity=0.25)
        c.paint(m, c.vgrad(box[1], box[1] + 260, top, bottom))
    # Flowers on the front hill.
    flowers = [(60, 700), (170, 650), (300, 720), (430, 672), (600, 735), (720, 668), (850, 720),
               (960, 660), (520, 650), (250, 600), (790, 610)]
    colors = [art.PINK, art.YELLOW, WHITE, art.ORANGE, art.PURPLE]
    for i, (x, y) in enumerate(flowers):
        petals = art.union(*[c.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7)
                             for a in [k * math.pi * 2 / 5 for k in range(5)]])
        c.paint(petals, colors[i % len(colors)])
        c.paint(c.circle(x, y, 5), art.YELLOW if colors[i % len(colors)] != art.YELLOW else art.ORANGE)
    return c.finish().convert("RGB")


def title_board():
    w, h = 700, 280
    c = Canvas(w, h)
    face = W.board_body(c, (6, 6, w - 6, h - 14), art.ORANGE, radius=60, rim=16)
    W.dots_pattern(c, face, c.rrect(face, 44), art.ORANGE, step=30, r=4, opacity=0.12)
    for x, y in ((40, 40), (w - 40, 40), (40, h - 48), (w - 40, h - 48)):
        c.paint(c.circle(x, y, 7), INK)
        c.paint(c.circle(x, y - 1, 5), (255, 236, 179))
    # A magnifying glass peeking at the lower right: the game's theme.
    glass = W.icon_magnifier(c, w - 70, h - 62, 64)
    c.shadow(glass, dy=3, blur=2, opacity=0.4)
    c.paint(glass, art.BLUE)
    return c.finish(TITLE_STRETCH)


def title_picture(lang_id, cjk):
    name, text = strings.TITLES[lang_id]
    font = __import__("fonts").picture_font(strings.script_of(lang_id), cjk)
    if lang_id == strings.ENGLISH:
        w, h = 620, 200          # sits on "Title_Board.png"
        c = Canvas(w, h)
        lines = ["Spot the", "Difference"]
        size = textart.fit_size(lines, font, w - 50, h - 30, line_gap=1.0)
        textart.draw_lettering(c, lines, font, size, w / 2, h / 2 - 2, line_gap=1.0)
        return name, c.finish(TITLE_STRETCH)
    w, h = 760, 260              # carries its own board
    c = Canvas(w, h)
    face = W.board_body(c, (6, 20, w - 6, h - 16), art.ORANGE, radius=56, rim=16)
    W.dots_pattern(c, face, c.rrect(face, 40), art.ORANGE, step=30, r=4, opacity=0.12)
    lines, size = textart.split_lines(text, font, w - 120, (h - 90) * 0.85)
    textart.draw_lettering(c, lines, font, size, w / 2, (20 + h - 16) / 2, line_gap=1.05)
    return name, c.finish(TITLE_STRETCH)


def language_button(index, cjk):
    w, h = LANG_BUTTON
    lang_id = strings.POPUP_LANGUAGES[index]
    text = strings.LANGUAGE_NAMES[index]
    font = __import__("fonts").picture_font(strings.script_of(lang_id), cjk)
    c = Canvas(w, h)
    colors = [art.RED, art.ORANGE, art.GREEN, art.TEAL, art.BLUE, art.PURPLE, art.PINK,
              art.ORANGE, art.GREEN, art.RED, art.BLUE]
    W.pill_body(c, (4, 4, w - 4, h - 8), colors[index], radius=40)
    size = textart.fit_size([text], font, w - 44, h - 52, start=90)
    textart.draw_lettering(c, [text], font, size, w / 2, h / 2 - 4,
                           colors=[(255, 255, 255), (255, 248, 200)], outline=size * 0.1,
                           white_rim=0.001)
    return c.finish()


def popup_box():
    sw, sh = BOX_SCREEN
    c = Canvas(sw, sh)
    face = W.board_body(c, (6, 6, sw - 6, sh - 14), art.TEAL, radius=48, rim=16)
    W.dots_pattern(c, face, c.rrect(face, 32), art.DKTEAL, step=36, r=5, opacity=0.10)
    # Soft slots behind the three rows of language buttons (rows at design y 594, 393, 201,
    # i.e. 80, 281, 473 from the board's top edge at 674).
    for y in (80, 281, 473):
        slot = c.rrect((40, y - 56, sw - 40, y + 56), 40)
        c.paint(slot, art.DKTEAL, 0.10)
    screen = c.finish()
    squeezed = screen.resize((int(round(sw / POPUP_BG_STRETCH)), sh), Image.LANCZOS)
    return squeezed.rotate(90, expand=True)   # PIL turns counter-clockwise


MASK_NAME = "RoundFade_Mask.png"  # the name the round-fade transition loads
MASK_HOLE_RADIUS = 40   # x 17 = 680, more than the 640 from the window's centre to a corner


def round_fade_mask():
    """Full-window cover with a round hole at its centre for the iris transition: at scale 17
    the hole alone spans the window, at scale 1 only the hole shows the scene."""
    w, h = 1024, 768
    c = Canvas(w, h)
    c.paint(c.rrect((0, 0, w, h), 0), INK)
    r = MASK_HOLE_RADIUS
    c.erase(c.circle(w / 2, h / 2, r))
    return c.finish()


def dimmer():
    # Wider and taller than the window: popups are squeezed to 0.82 and moved 100 to the right,
    # and the language popup stretches it 1.2 wide; it still covers the whole window.
    return Image.new("RGBA", (1600, 900), INK + (165,))


def build(ctx):
    out = ctx.out
    jobs = [
        ("Start_ipad.png", background),
        ("Title_Board.png", title_board),
        ("Start_Play.png", lambda: W.round_button(PLAY_SIZE, art.ORANGE, W.icon_play,
                                                  TITLE_STRETCH, icon_scale=0.5, pad=8)),
        ("Start_Multi.png", lambda: W.round_button(MULTI_SIZE, art.BLUE, W.icon_globe,
                                                   TITLE_STRETCH, icon_scale=0.62)),
        ("setting.png", lambda: W.round_button(SETTING_SIZE, art.PURPLE, W.icon_gear,
                                               TITLE_STRETCH, icon_scale=0.6)),
        ("Next.png", lambda: W.round_button(NEXT_SIZE, art.PURPLE,
                                            lambda c, x, y, s: W.icon_arrow(c, x, y, s, 1),
                                            TITLE_STRETCH, icon_scale=0.62)),
        ("Previous.png", lambda: W.round_button(NEXT_SIZE, art.PURPLE,
                                                lambda c, x, y, s: W.icon_arrow(c, x, y, s, -1),
                                                TITLE_STRETCH, icon_scale=0.62)),
        ("Level_back.png", lambda: W.round_button(BACK_SIZE, art.RED, W.icon_back,
                                                  TITLE_STRETCH * 1.0, icon_scale=0.62)),
        ("PopUp_Box.png", popup_box),
        ("PopUp_Close.png", lambda: W.round_button(CLOSE_SIZE, art.RED, W.icon_cross,
                                                   icon_scale=0.5)),
        ("Complete_PopupBg.png", dimmer),
        (MASK_NAME, round_fade_mask),
    ]
    for name, fn in jobs:
        size = art.save_png(fn(), os.path.join(out, name))
        ctx.log(f"{name} ({size // 1024} KiB)")
    for lang_id in strings.TITLES:
        name, pic = title_picture(lang_id, ctx.cjk)
        size = art.save_png(pic, os.path.join(out, name))
        ctx.log(f"{name} ({size // 1024} KiB)")
    for i in range(len(strings.POPUP_LANGUAGES)):
        name = f"Language_{i}.png"
        size = art.save_png(language_button(i, ctx.cjk), os.path.join(out, name))
        ctx.log(f"{name} ({size // 1024} KiB)")
